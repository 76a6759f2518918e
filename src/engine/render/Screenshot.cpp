/*
 * Turns pixel buffers into PNG or JPEG bytes in memory, and fetches such buffers from the render
 * system. Both encoders check the buffer first and throw on failure; the save functions wrap them,
 * turning exceptions into a logged error and a false result. Nothing is kept between calls.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

// libjpeg needs size_t and FILE before its header.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/io/FileSystem.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// An SDL_RWops writing into a growing byte vector.
struct VectorWriter {
  // data1 holds the output vector, set in EncodePng. Returning count reports every object as
  // written.
  static size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
  }
  static Sint64 Size(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size()); }
  // Leaves the position alone and reports the end, because writes can only append.
  static Sint64 Seek(SDL_RWops* rw, Sint64, int) { return Size(rw); }
  static int Close(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
  }
};

// The encoders index pixels by width and height alone, so a buffer of any other length has to be
// refused here.
void CheckImage(const PixelBuffer& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    throw std::invalid_argument("Cannot encode an empty or malformed image");
  }
}
}  // namespace

std::vector<uint8_t> Screenshot::EncodePng(const PixelBuffer& image) {
  CheckImage(image);
  // The surface borrows the pixels instead of copying them, so the image must outlive it; freeing
  // the surface leaves them alone. A row takes width * 4 bytes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(image.pixels.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) throw std::runtime_error(std::string("PNG encoding failed: ") + SDL_GetError());
  std::vector<uint8_t> out;
  SDL_RWops* rw = SDL_AllocRW();
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->write = VectorWriter::Write;
  rw->size = VectorWriter::Size;
  rw->seek = VectorWriter::Seek;
  rw->read = nullptr;
  rw->close = VectorWriter::Close;
  // The final 1 makes SDL_image close rw, which runs Close and frees it. The vector belongs to
  // this function and stays.
  int rc = IMG_SavePNG_RW(surface, rw, 1);
  SDL_FreeSurface(surface);
  if (rc != 0 || out.empty()) throw std::runtime_error(std::string("PNG encoding failed: ") + SDL_GetError());
  return out;
}

std::vector<uint8_t> Screenshot::EncodeJpeg(const PixelBuffer& image, int quality) {
  CheckImage(image);
  struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
  };
  jpeg_compress_struct cinfo{};
  ErrorManager err{};
  cinfo.err = jpeg_std_error(&err.base);
  // libjpeg's default handler ends the process. This one stores the message and jumps back to the
  // setjmp below; the cast works because base is the first member of ErrorManager.
  err.base.error_exit = [](j_common_ptr info) {
    auto* e = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, e->message);
    std::longjmp(e->jump, 1);
  };
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Allocated before setjmp, so a jump back does not skip its destructor.
  std::vector<uint8_t> row(static_cast<size_t>(image.width) * 3);
  if (setjmp(err.jump) != 0) {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    throw std::runtime_error(std::string("JPEG encoding failed: ") + err.message);
  }
  jpeg_create_compress(&cinfo);
  // Starting from a null buffer and size 0, libjpeg allocates the output with malloc and the
  // caller frees it.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // Out-of-range quality is clamped: 0 becomes 1 and 150 becomes 100.
  jpeg_set_quality(&cinfo, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // jpeg_write_scanlines advances next_scanline, which ends the loop. Each row is repacked from
  // four channels to three, dropping alpha.
  while (cinfo.next_scanline < cinfo.image_height) {
    const Color32* src = &image.pixels[static_cast<size_t>(cinfo.next_scanline) * static_cast<size_t>(image.width)];
    for (int x = 0; x < image.width; ++x) {
      row[static_cast<size_t>(x) * 3] = src[x].r;
      row[static_cast<size_t>(x) * 3 + 1] = src[x].g;
      row[static_cast<size_t>(x) * 3 + 2] = src[x].b;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

bool Screenshot::SavePng(const std::filesystem::path& file, const PixelBuffer& image) {
  try {
    // Encoding finishes before the write begins, so a picture that fails to encode never reaches
    // the file.
    FileSystem::WriteAllBytesAtomic(file, EncodePng(image));
    return true;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Saving ") + file.string() + " failed: " + e.what());
    return false;
  }
}

bool Screenshot::SaveJpeg(const std::filesystem::path& file, const PixelBuffer& image, int quality) {
  try {
    FileSystem::WriteAllBytesAtomic(file, EncodeJpeg(image, quality));
    return true;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Saving ") + file.string() + " failed: " + e.what());
    return false;
  }
}

PixelBuffer Screenshot::CaptureScreen() { return RenderSystem::Get().ReadPixels(nullptr); }

PixelBuffer Screenshot::CaptureCamera(Camera& camera, int width, int height) {
  return RenderSystem::Get().Capture(camera, width, height);
}

}  // namespace engine
