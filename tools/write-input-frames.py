#!/usr/bin/env python3
"""Writes a recorded-input file for `melodeck --replay` from a few scripted events.

usage: write-input-frames.py OUT FRAMES [--height H] EVENT...
  FRAME:click:X,Y   a left click at window pixel X,Y (from the top left), down at FRAME, up two
                    frames later; the mouse rests there from two frames before
  FRAME:key:CODE[,N]
                    a key (engine key code, e.g. 32 for Space) down at FRAME, up at the next (or
                    held for N frames, to go up N frames later)
  FRAME:scroll:X,Y,AMOUNT
                    the mouse wheel turned by AMOUNT ("Mouse ScrollWheel") at FRAME, over window
                    pixel X,Y, where the mouse rests from two frames before to two after

The clock fields stay zero: the replay fills them at one step per frame.
"""
import argparse
import struct

NONE, DOWN, UP, PRESSED = 0, 1, 2, 3
MOUSE0 = 323


def frame_record(mouse, keys, mouse_buttons, axes):
    out = bytearray()
    # realtimeSinceStartup, renderedFrameCount, frameCount, then the clock floats and ints
    out += struct.pack('<fiiffffi' + 'f' * 9, 0.0, 0, 0, 0.0, 0.0, 0.0, 0.0, 0, *([0.0] * 9))
    out += b'\x00'  # inFixedTimeStep
    out += struct.pack('<5f', 0.0, 0.0, mouse[0], mouse[1], 0.0)
    out += struct.pack('<i', len(axes))
    for name, value in sorted(axes.items()):
        encoded = name.encode()
        assert len(encoded) < 128
        out += bytes([len(encoded)]) + encoded + struct.pack('<f', value)
    out += struct.pack('<ii', 0, 0)  # AxisRaw, Buttons
    out += struct.pack('<i', len(keys)) + b''.join(struct.pack('<ii', k, s) for k, s in sorted(keys.items()))
    out += struct.pack('<i', len(mouse_buttons)) + b''.join(struct.pack('<ii', b, s) for b, s in sorted(mouse_buttons.items()))
    out += struct.pack('<i', 0)  # Touches
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('out')
    parser.add_argument('frames', type=int)
    parser.add_argument('--height', type=int, default=800)
    parser.add_argument('events', nargs='*')
    args = parser.parse_args()

    keys = [dict() for _ in range(args.frames)]
    buttons = [dict() for _ in range(args.frames)]
    axes = [dict() for _ in range(args.frames)]
    mouse_at = {}
    for event in args.events:
        frame, kind, value = event.split(':')
        frame = int(frame)
        if kind == 'click':
            x, y = (float(v) for v in value.split(','))
            for f in range(frame - 2, frame + 3):
                mouse_at[f] = (x, args.height - y)
            for offset, state in ((0, DOWN), (1, PRESSED), (2, UP)):
                if frame + offset < args.frames:
                    buttons[frame + offset][0] = state
                    keys[frame + offset][MOUSE0] = state
        elif kind == 'key':
            code, _, held = value.partition(',')
            held = int(held) if held else 1
            for offset in range(held + 1):
                state = DOWN if offset == 0 else UP if offset == held else PRESSED
                if frame + offset < args.frames:
                    keys[frame + offset][int(code)] = state
        elif kind == 'scroll':
            x, y, amount = (float(v) for v in value.split(','))
            for f in range(frame - 2, frame + 3):
                mouse_at[f] = (x, args.height - y)
            if frame < args.frames:
                axes[frame]['Mouse ScrollWheel'] = amount
        else:
            parser.error('unknown event ' + event)

    data = bytearray(struct.pack('<i', args.frames))
    mouse = (0.0, 0.0)
    for f in range(args.frames):
        mouse = mouse_at.get(f, mouse)
        data += frame_record(mouse, keys[f], buttons[f], axes[f])
    with open(args.out, 'wb') as out:
        out.write(data)


if __name__ == '__main__':
    main()
