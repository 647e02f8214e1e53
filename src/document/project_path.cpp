// Paths inside the project folder become relative to it. The folder is
// compared first as the path spells it, so that a link inside the project (a
// shared folder linked in) still counts as inside, and then with the links of
// the file's folder resolved, so that a project reached through a link (the
// start directory is always the resolved one) is recognised too.
#include "document/project_path.h"

#include <limits.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "document/path_text.h"
#include "document/system_file.h"

namespace bf {

namespace {

// `path` with its empty and "." steps dropped; false when it holds a ".."
// step, which only the file system can resolve.
bool tidyAbsolute(std::string_view path, std::string& out)
{
    out.clear();
    std::size_t at = 0;
    while (at < path.size()) {
        const std::size_t next = path.find('/', at);
        const std::string_view step = path.substr(at, next == std::string_view::npos ? path.npos : next - at);
        at = next == std::string_view::npos ? path.size() : next + 1;
        if (step.empty() || step == ".") continue;
        if (step == "..") return false;
        (out += '/') += step;
    }
    if (out.empty()) out.push_back('/');   // the root itself
    return true;
}

// The part of `path` after `folder` + "/", or null when `path` is not inside it.
const char* insideFolder(const std::string& path, const std::string& folder)
{
    if (folder.empty() || path.size() <= folder.size() + 1) return nullptr;
    if (folder == "/") return path.c_str() + 1;
    if (path.compare(0, folder.size(), folder) != 0 || path[folder.size()] != '/') return nullptr;
    return path.c_str() + folder.size() + 1;
}

// The path with its folder's links resolved (the file itself, which may be a
// link, keeps its name); empty when the folder cannot be resolved.
std::string withResolvedFolder(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    char resolved[PATH_MAX];
    if (::realpath(folder.c_str(), resolved) == nullptr) return {};
    std::string out = resolved;
    if (out != "/") out += '/';
    return out + path.substr(slash + 1);
}

std::string resolvedFolder(const char* folder)
{
    char resolved[PATH_MAX];
    return ::realpath(folder, resolved) != nullptr ? std::string(resolved) : std::string();
}

void copyOut(std::string_view text, char* out, std::size_t size)
{
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memmove(out, text.data(), n);
    out[n] = '\0';
}

}  // namespace

void projectRelativePath(const char* path, const char* projectDir, char* out, std::size_t size)
{
    if (size == 0) return;
    const std::string given = path;
    if (given.empty() || given[0] != '/' || projectDir == nullptr || projectDir[0] != '/') {
        copyOut(given, out, size);
        return;
    }
    std::string tidyPath;
    std::string tidyProject;
    if (tidyAbsolute(given, tidyPath) && tidyAbsolute(projectDir, tidyProject))
        if (const char* rest = insideFolder(tidyPath, tidyProject)) {
            copyOut(rest, out, size);
            return;
        }
    const std::string resolved = withResolvedFolder(given);
    if (const char* rest = insideFolder(resolved, resolvedFolder(projectDir))) {
        copyOut(rest, out, size);
        return;
    }
    copyOut(given, out, size);
}

void storeDocumentPath(char* slot, const char* path)
{
    char stored[kPathSize];
    projectRelativePath(path, systemConfig().startDirectory, stored, sizeof stored);
    copySlot(slot, stored);
}

}  // namespace bf
