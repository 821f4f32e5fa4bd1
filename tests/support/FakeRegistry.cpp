/*
 * An in-memory registry: keys live in one map by full path compared without case, and each handle
 * maps to a shared key object plus the rights it was opened with. Every call first resolves its
 * HKEY, either a predefined root or an open handle, then checks the deny sets. Deleting a key
 * flags its shared object, so handles still open on it fail. The helpers at the end let tests
 * plant and read values directly.
 */
#include "support/FakeDesktop.h"

#include <cstring>
#include <stdexcept>
#include <strings.h>

#include "platform/RegistryConsts.h"

namespace fake {

namespace {

// Rights that change a key or its values: a key the user may only read refuses a handle with any.
constexpr REGSAM WriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | WRITE_DAC | WRITE_OWNER;

const char* RootPath(HKEY key)
{
    // Any other HKEY, including every handle OpenRegistryHandle returns, gives null.
    switch (key) {
    case HKEY_CLASSES_ROOT:
        return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER:
        return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE:
        return "HKEY_LOCAL_MACHINE";
    default:
        return nullptr;
    }
}

bool SameNoCase(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Whether path is ancestor itself or lies under it.
bool IsUnder(const std::string& path, const std::string& ancestor)
{
    // A longer path needs a backslash right after the ancestor's length, so "A\\BC" is not under
    // "A\\B" although it starts with it.
    if (path.size() == ancestor.size())
        return SameNoCase(path, ancestor);
    return path.size() > ancestor.size() && path[ancestor.size()] == '\\'
        && strncasecmp(path.c_str(), ancestor.c_str(), ancestor.size()) == 0;
}

// The full path of subKey below base. A leading backslash or an empty name between two
// backslashes is a bad path, as on Windows; trailing backslashes are dropped.
LONG SubKeyPath(const std::string& base, const char* subKey, std::string& path)
{
    // Trailing backslashes are trimmed before the checks: base "HKEY_CURRENT_USER" with
    // "Software\\App\\\\" gives "HKEY_CURRENT_USER\\Software\\App", while "\\App" or "A\\\\B"
    // fail.
    std::string sub = subKey ? subKey : "";
    while (!sub.empty() && sub.back() == '\\')
        sub.pop_back();
    if (!sub.empty() && sub.front() == '\\')
        return ERROR_BAD_PATHNAME;
    if (sub.find("\\\\") != std::string::npos)
        return ERROR_BAD_PATHNAME;
    path = sub.empty() ? base : base + "\\" + sub;
    return ERROR_SUCCESS;
}

std::string ParentPath(const std::string& path)
{
    size_t slash = path.rfind('\\');
    // A root has no backslash, so its parent is empty; RegDeleteKeyW uses that to refuse roots.
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

bool TFakeDesktop::TNoCaseLess::operator()(const std::string& a, const std::string& b) const
{
    // Case-insensitive order makes "Software" and "SOFTWARE" one key and keeps every key under a
    // path together right after path plus a backslash, which RegDeleteKeyW's lower_bound relies
    // on.
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

TFakeDesktop::TRegKeys TFakeDesktop::FreshRegistry()
{
    // Only these five keys exist at first; any other path must be created or planted.
    TRegKeys keys;
    for (const char* path : { "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_CURRENT_USER\\Software",
             "HKEY_LOCAL_MACHINE", "HKEY_LOCAL_MACHINE\\SOFTWARE" }) {
        auto key = std::make_shared<TRegKey>();
        key->Path = path;
        keys[path] = key;
    }
    return keys;
}

TFakeDesktop::TRegKey* TFakeDesktop::FindKey(const std::string& path) const
{
    auto it = RegistryKeys.find(path);
    return it == RegistryKeys.end() ? nullptr : it->second.get();
}

LONG TFakeDesktop::ResolveSubKey(HKEY key, const char* subKey, std::string& path)
{
    TRegHandle base;
    if (LONG rc = ResolveKey(key, base))
        return rc;
    return SubKeyPath(base.Key->Path, subKey, path);
}

LONG TFakeDesktop::ResolveKey(HKEY key, TRegHandle& handle)
{
    if (const char* root = RootPath(key)) {
        // Roots open with full rights. at() depends on the root still being in the map, and
        // RegDeleteKeyW refuses to delete one.
        handle = { RegistryKeys.at(root), KEY_ALL_ACCESS };
        return ERROR_SUCCESS;
    }
    auto it = RegistryHandles.find(key);
    if (it == RegistryHandles.end())
        return ERROR_INVALID_HANDLE;
    // A handle outlives its key's deletion; the shared Deleted flag makes every later call through
    // it fail.
    if (it->second.Key->Deleted)
        return ERROR_KEY_DELETED;
    handle = it->second;
    return ERROR_SUCCESS;
}

HKEY TFakeDesktop::OpenRegistryHandle(const std::shared_ptr<TRegKey>& key, REGSAM access)
{
    HKEY handle = NextRegistryHandle;
    NextRegistryHandle += 4;
    RegistryHandles[handle] = { key, access };
    return handle;
}

bool TFakeDesktop::RegistryWriteDenied(const std::string& path) const
{
    for (const std::string& denied : RegistryDenyWrite)
        if (IsUnder(path, denied))
            return true;
    return false;
}

LONG TFakeDesktop::RegOpenKeyExW(HKEY key, const char* subKey, DWORD, REGSAM access, HKEY& result)
{
    result = 0;
    std::string path;
    if (LONG rc = ResolveSubKey(key, subKey, path))
        return rc;
    auto it = RegistryKeys.find(path);
    if (it == RegistryKeys.end())
        return ERROR_FILE_NOT_FOUND;
    // Reading under a write-denied key still succeeds; only RegistryDenyOpen blocks reading, and
    // only for that exact path.
    if (RegistryDenyOpen.count(path) || ((access & WriteRights) && RegistryWriteDenied(path)))
        return ERROR_ACCESS_DENIED;
    result = OpenRegistryHandle(it->second, access);
    return ERROR_SUCCESS;
}

// As on Windows (and Wine, which tests it), the parent handle's own rights do not matter: the
// keys' security decides, which the fault switches stand for.
LONG TFakeDesktop::RegCreateKeyExW(HKEY key, const char* subKey, DWORD, REGSAM access, HKEY& result, DWORD* disposition)
{
    result = 0;
    std::string path;
    if (LONG rc = ResolveSubKey(key, subKey, path))
        return rc;
    if (RegistryDenyOpen.count(path) || ((access & WriteRights) && RegistryWriteDenied(path)))
        return ERROR_ACCESS_DENIED;
    // The keys to create, the deepest first; each needs its parent's permission.
    std::vector<std::string> missing;
    // Walks up to the nearest existing key: with only HKEY_CURRENT_USER\\Software present,
    // creating Software\\A\\B collects ...\\A\\B, then ...\\A.
    for (std::string p = path; !FindKey(p); p = ParentPath(p))
        missing.push_back(p);
    for (const std::string& p : missing)
        if (RegistryDenyOpen.count(ParentPath(p)) || RegistryWriteDenied(p))
            return ERROR_ACCESS_DENIED;
    for (auto p = missing.rbegin(); p != missing.rend(); ++p) {
        auto created = std::make_shared<TRegKey>();
        created->Path = *p;
        RegistryKeys[*p] = created;
    }
    if (disposition)
        *disposition = missing.empty() ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    result = OpenRegistryHandle(RegistryKeys.at(path), access);
    return ERROR_SUCCESS;
}

LONG TFakeDesktop::RegQueryValueExW(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size)
{
    TRegHandle handle;
    if (LONG rc = ResolveKey(key, handle))
        return rc;
    if (!(handle.Access & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    auto it = handle.Key->Values.find(name ? name : "");
    if (it == handle.Key->Values.end())
        return ERROR_FILE_NOT_FOUND;
    const TRegValue& value = it->second;
    if (type)
        *type = value.Type;
    // With size, *size always becomes the value's length: a 10-byte value with *size 8 sets *size
    // to 10 and returns ERROR_MORE_DATA without copying; a null data only asks for that length.
    if (!size)
        return ERROR_SUCCESS;
    DWORD needed = static_cast<DWORD>(value.Data.size());
    bool fits = *size >= needed;
    *size = needed;
    if (!data)
        return ERROR_SUCCESS;
    if (!fits)
        return ERROR_MORE_DATA;
    if (needed)
        std::memcpy(data, value.Data.data(), needed);
    return ERROR_SUCCESS;
}

LONG TFakeDesktop::RegSetValueExW(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size)
{
    TRegHandle handle;
    if (LONG rc = ResolveKey(key, handle))
        return rc;
    if (!(handle.Access & KEY_SET_VALUE) || RegistryWriteDenied(handle.Key->Path))
        return ERROR_ACCESS_DENIED;
    if (!data && size)
        return ERROR_NOACCESS;
    // operator[] adds the value if absent, so a set both adds and replaces; a null name stores
    // under the empty name.
    TRegValue& value = handle.Key->Values[name ? name : ""];
    value.Type = type;
    value.Data.assign(data, data + size);
    return ERROR_SUCCESS;
}

LONG TFakeDesktop::RegDeleteValueW(HKEY key, const char* name)
{
    TRegHandle handle;
    if (LONG rc = ResolveKey(key, handle))
        return rc;
    if (!(handle.Access & KEY_SET_VALUE) || RegistryWriteDenied(handle.Key->Path))
        return ERROR_ACCESS_DENIED;
    if (handle.Key->Values.erase(name ? name : "") == 0)
        return ERROR_FILE_NOT_FOUND;
    return ERROR_SUCCESS;
}

// The parent handle's rights do not matter here either (the documentation says so); a key with
// subkeys is refused, as RegDeleteKey on Windows NT does.
LONG TFakeDesktop::RegDeleteKeyW(HKEY key, const char* subKey)
{
    if (!subKey)
        return ERROR_INVALID_PARAMETER;
    std::string path;
    if (LONG rc = ResolveSubKey(key, subKey, path))
        return rc;
    auto it = RegistryKeys.find(path);
    if (it == RegistryKeys.end())
        return ERROR_FILE_NOT_FOUND;
    if (ParentPath(path).empty() || RegistryDenyOpen.count(path) || RegistryWriteDenied(path))
        return ERROR_ACCESS_DENIED;
    // All keys under path sort right after path plus a backslash, so if the first key there is
    // under path, a subkey exists and deletion is refused.
    auto child = RegistryKeys.lower_bound(path + "\\");
    if (child != RegistryKeys.end() && IsUnder(child->first, path))
        return ERROR_ACCESS_DENIED;
    // Flagged before erasing from the map, because open handles share this object.
    it->second->Deleted = true;
    RegistryKeys.erase(it);
    return ERROR_SUCCESS;
}

LONG TFakeDesktop::RegCloseKey(HKEY key)
{
    // Closing a predefined root always succeeds and removes nothing.
    if (RootPath(key))
        return ERROR_SUCCESS;
    if (RegistryHandles.erase(key) == 0)
        return ERROR_INVALID_HANDLE;
    return ERROR_SUCCESS;
}

bool TFakeDesktop::RegistryKeyExists(const std::string& path) const
{
    return FindKey(path) != nullptr;
}

const TFakeDesktop::TRegValue* TFakeDesktop::RegistryValue(const std::string& path, const std::string& name) const
{
    TRegKey* key = FindKey(path);
    if (!key)
        return nullptr;
    auto it = key->Values.find(name);
    return it == key->Values.end() ? nullptr : &it->second;
}

void TFakeDesktop::PlantRegistryValue(
    const std::string& path, const std::string& name, DWORD type, std::vector<BYTE> data)
{
    std::vector<std::string> missing;
    // Unlike RegCreateKeyExW this ignores the deny sets; reaching a top-level name that is not a
    // root throws rather than inventing a root.
    for (std::string p = path; !FindKey(p); p = ParentPath(p)) {
        if (p.find('\\') == std::string::npos)
            throw std::invalid_argument("no registry root " + p);
        missing.push_back(p);
    }
    for (const std::string& p : missing) {
        auto key = std::make_shared<TRegKey>();
        key->Path = p;
        RegistryKeys[p] = key;
    }
    FindKey(path)->Values[name] = { type, std::move(data) };
}

std::vector<std::string> TFakeDesktop::OpenRegistryKeys() const
{
    std::vector<std::string> paths;
    // One entry per open handle, so a key opened twice appears twice; roots never appear.
    for (const auto& h : RegistryHandles)
        paths.push_back(h.second.Key->Path);
    return paths;
}

} // namespace fake
