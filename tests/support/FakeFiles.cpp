/*
 * Fakes a Windows-style file system for tests. FullPath turns any name into an absolute,
 * backslash-separated path. Files maps those paths to their contents, Folders lists folders that
 * exist explicitly, and a folder also exists when any file lies beneath it. CreateFileW opens an
 * existing file for reading only; it registers a handle and stores the file's bytes with a read
 * position of zero. GetFileSize and ReadFile reach that entry through OpenFile, and each failing
 * call sets LastError.
 */
#include "support/FakeDesktop.h"

#include <algorithm>
#include <cstring>

#include "platform/FileConsts.h"

namespace fake {

std::string TFakeDesktop::FullPath(const std::string& name) const
{
    std::string path = name;
    std::replace(path.begin(), path.end(), '/', '\\');
    // A name without a drive letter in its second character is relative. For example,
    // CurrentDirectory "C:\a" and "b/c" give "C:\a\b\c".
    if (path.size() < 2 || path[1] != ':')
        path = CurrentDirectory + (!CurrentDirectory.empty() && CurrentDirectory.back() != '\\' ? "\\" : "") + path;
    // "." and ".." resolve as Windows resolves them, never above the drive's root.
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = path.find('\\', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") {
            // parts[0] is the drive, so ".." never removes it. For example, "C:\a\..\.." leaves
            // only "C:" and resolves to "C:\".
            if (parts.size() > 1)
                parts.pop_back();
        } else if (part != "." && (!part.empty() || parts.empty())) {
            // Empty segments from doubled or trailing backslashes are dropped, except as the very
            // first part.
            parts.push_back(part);
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    std::string full;
    for (size_t i = 0; i < parts.size(); ++i)
        full += (i ? "\\" : "") + parts[i];
    // A lone drive gets its trailing backslash so roots read "C:\". Every other result has no
    // trailing separator.
    return parts.size() == 1 ? full + "\\" : full;
}

bool TFakeDesktop::FolderExists(const std::string& path) const
{
    std::string folder = FullPath(path);
    // Trailing separators are trimmed but the three-character root is kept, and any drive root
    // counts as existing.
    while (folder.size() > 3 && folder.back() == '\\')
        folder.pop_back();
    if (folder.size() <= 3 || Folders.count(folder))
        return true;
    // The prefix comparison ignores case and needs a strictly longer name. For example, a file
    // "C:\A\x.txt" makes folder "C:\a" exist.
    const std::string prefix = folder + '\\';
    return std::any_of(Files.begin(), Files.end(), [&](const auto& f) {
        return f.first.size() > prefix.size() && strncasecmp(f.first.c_str(), prefix.c_str(), prefix.size()) == 0;
    });
}

std::string TFakeDesktop::GetCurrentDirectoryW()
{
    return CurrentDirectory;
}

BOOL TFakeDesktop::SetCurrentDirectoryW(const char* path)
{
    if (!path || !FolderExists(path)) {
        LastError = ERROR_PATH_NOT_FOUND;
        return FALSE;
    }
    CurrentDirectory = FullPath(path);
    return TRUE;
}

DWORD TFakeDesktop::GetFileAttributesW(const char* fileName)
{
    if (!fileName)
        return INVALID_FILE_ATTRIBUTES;
    // Files are checked before folders, so a path listed as a file reports FILE_ATTRIBUTE_NORMAL.
    if (Files.count(FullPath(fileName)))
        return FILE_ATTRIBUTE_NORMAL;
    if (FolderExists(fileName))
        return FILE_ATTRIBUTE_DIRECTORY;
    LastError = ERROR_FILE_NOT_FOUND;
    return INVALID_FILE_ATTRIBUTES;
}

HANDLE TFakeDesktop::CreateFileW(
    const char* fileName, DWORD access, DWORD /*shareMode*/, DWORD creationDisposition, DWORD /*flagsAndAttributes*/)
{
    // Only reading what is there is modelled.
    if (!fileName || access != GENERIC_READ || creationDisposition != OPEN_EXISTING) {
        LastError = ERROR_INVALID_PARAMETER;
        return INVALID_HANDLE_VALUE;
    }
    const std::string path = FullPath(fileName);
    auto it = Files.find(path);
    if (it == Files.end()) {
        LastError = ERROR_FILE_NOT_FOUND;
        return INVALID_HANDLE_VALUE;
    }
    // A path in LockedFiles exists but refuses to open, giving ERROR_ACCESS_DENIED.
    if (LockedFiles.count(path)) {
        LastError = ERROR_ACCESS_DENIED;
        return INVALID_HANDLE_VALUE;
    }
    HANDLE h = NewHandle({ THandleEntry::IsFile, 0, nullptr, nullptr });
    OpenFiles[h] = { it->second, 0 };
    return h;
}

TFakeDesktop::TOpenFile* TFakeDesktop::OpenFile(HANDLE file)
{
    auto it = Handles.find(file);
    // An unknown or non-file handle also drops any leftover OpenFiles entry for it.
    if (it == Handles.end() || it->second.Kind != THandleEntry::IsFile) {
        OpenFiles.erase(file);
        LastError = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    return &OpenFiles[file];
}

DWORD TFakeDesktop::GetFileSize(HANDLE file, DWORD* sizeHigh)
{
    TOpenFile* f = OpenFile(file);
    if (!f)
        return INVALID_FILE_SIZE;
    // The size is given in the low DWORD only; the high part is always zero.
    if (sizeHigh)
        *sizeHigh = 0;
    return static_cast<DWORD>(f->Bytes.size());
}

BOOL TFakeDesktop::ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read)
{
    // *read is zeroed first so the failure path also reports zero bytes.
    if (read)
        *read = 0;
    TOpenFile* f = OpenFile(file);
    if (!f)
        return FALSE;
    // A read is clamped to the bytes left. For example, with 10 bytes at Pos 8, a request for 5
    // gives 2, and the next read succeeds with 0, which marks the end of the file.
    size_t n = std::min<size_t>(toRead, f->Bytes.size() - f->Pos);
    if (n)
        std::memcpy(buffer, f->Bytes.data() + f->Pos, n);
    f->Pos += n;
    if (read)
        *read = static_cast<DWORD>(n);
    return TRUE;
}

} // namespace fake
