/*
 * Windows side of InputFile: it opens a path only when it names a file on disk, turns system
 * errors into the same reasons the POSIX side gives, and reads in bounded positioned reads. `open`
 * refuses directories from the attributes first, then opens with every sharing mode and checks the
 * handle's type and size before handing the handle to the InputFile. The destructor closes that
 * handle unless it was moved out. `read_at` keeps reading from `offset + done` until the span is
 * full.
 */
#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/input_file.h"
#include "platform/wide_text.h"

namespace tracciato {

namespace {

// The class keeps the handle as an integer, so each system call converts it back here.
HANDLE as_handle(std::intptr_t h) {
  return reinterpret_cast<HANDLE>(h);  // NOLINT(performance-no-int-to-ptr)
}

std::string reason(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return "it does not exist";
    case ERROR_ACCESS_DENIED:
      return "no permission to read it";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "another program holds it locked";
    case ERROR_CANT_RESOLVE_FILENAME:
      return "it is a symbolic link loop";
    default:
      return system_message(error);
  }
}

// The opened handle's type catches what the attribute check cannot: pipes and character devices
// are refused here.
std::optional<std::string> not_on_disk(DWORD type) {
  switch (type) {
    case FILE_TYPE_DISK:
      return std::nullopt;
    case FILE_TYPE_PIPE:
      return "it is a FIFO";
    case FILE_TYPE_CHAR:
      return "it is a device";
    default:
      return "it is not a regular file";
  }
}

}  // namespace

std::optional<InputFile> InputFile::open(const std::filesystem::path& file, std::string& why) {
  const DWORD attributes = ::GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    why = reason(::GetLastError());
    return std::nullopt;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    why = "it is a directory";
    return std::nullopt;
  }
  // Every sharing mode, so that a file another program holds open, even for writing or
  // deleting, still reads. A pipe with no instance free fails here rather than waiting.
  const HANDLE handle = ::CreateFileW(
      file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    why = reason(::GetLastError());
    return std::nullopt;
  }
  std::optional<std::string> refused = not_on_disk(::GetFileType(handle));
  LARGE_INTEGER size{};
  // The size is asked for only when the type passed; its failure is reported in the system's own
  // words.
  if (!refused && !::GetFileSizeEx(handle, &size)) refused = system_message(::GetLastError());
  if (refused) {
    ::CloseHandle(handle);
    why = *refused;
    return std::nullopt;
  }
  return InputFile(reinterpret_cast<std::intptr_t>(handle),
                   static_cast<std::uint64_t>(size.QuadPart));
}

// The moved-from object is left holding INVALID_HANDLE_VALUE, so its destructor closes nothing and
// the handle keeps one owner.
InputFile::InputFile(InputFile&& other) noexcept
    : handle_(std::exchange(other.handle_, reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE))),
      size_(other.size_) {}

InputFile::~InputFile() {
  if (as_handle(handle_) != INVALID_HANDLE_VALUE) ::CloseHandle(as_handle(handle_));
}

std::vector<std::uint8_t> InputFile::read_all() {
  std::vector<std::uint8_t> bytes(size_);
  read_at(0, bytes);
  return bytes;
}

void InputFile::read_at(std::uint64_t offset, std::span<std::uint8_t> into) {
  std::uint64_t done = 0;
  while (done < into.size()) {
    // A slice is at most kReadSlice (1 MiB), so the DWORD cast never truncates; a 3 MiB span takes
    // at least three reads.
    const auto slice = static_cast<DWORD>(std::min<std::uint64_t>(into.size() - done, kReadSlice));
    const std::uint64_t from = offset + done;
    OVERLAPPED at{};
    // The OVERLAPPED offset makes each read positioned; offset 0x100000005 gives Offset 5 and
    // OffsetHigh 1.
    at.Offset = static_cast<DWORD>(from);
    at.OffsetHigh = static_cast<DWORD>(from >> 32);
    DWORD n = 0;
    if (!::ReadFile(as_handle(handle_), into.data() + done, slice, &n, &at)) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_HANDLE_EOF) throw ReadError(from, ended_early());
      throw ReadError(from, system_message(error));
    }
    // A successful read of zero bytes means the file ended before `size()`; shorter reads just
    // loop.
    if (n == 0) throw ReadError(from, ended_early());
    done += n;
  }
}

}  // namespace tracciato
