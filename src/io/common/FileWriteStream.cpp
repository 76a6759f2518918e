/*
 * Ends a buffered write by sending the whole buffer to the file once. The committed flag is set
 * only after the write returns, so a commit that threw can be tried again.
 */
#include "io/common/FileWriteStream.h"

#include "engine/io/FileSystem.h"
#include "engine/io/IOException.h"

namespace melodeck {

void FileWriteStream::Commit() {
  if (committed_) throw engine::IOException("Already written '" + path_.string() + "'");
  if (!buffer_) throw engine::IOException("Cannot write '" + path_.string() + "': the stream failed");
  engine::FileSystem::WriteAllTextAtomic(path_, buffer_.view());
  committed_ = true;
}

}  // namespace melodeck
