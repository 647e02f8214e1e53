// Rules of the Open and Save dialogs shared by the desktop and headless backends.
#include "platform/file_dialog.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/messages.h"

namespace bf {
namespace {

bool fileExists(const char* path) {
    struct stat info;
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// A dialog shown again returns as many times as the user keeps choosing
// something the rules refuse; this only guards against a backend that
// answers the same refused path for ever.
constexpr int kMaxShowings = 64;

}  // namespace

int pathExtensionOffset(const char* path) {
    int nameStart = 0;
    int dot = -1;
    for (int i = 0; path[i] != '\0'; ++i) {
        if (path[i] == '/' || path[i] == '\\') {
            nameStart = i + 1;
            dot = -1;
        } else if (path[i] == '.' && i > nameStart) {
            dot = i;
        }
    }
    return dot < 0 ? 0 : dot + 1;
}

const char* patternExtension(const char* pattern) {
    if (pattern == nullptr) return "";
    const char* dot = std::strchr(pattern, '.');
    if (dot == nullptr || dot[1] == '*' || dot[1] == '\0') return "";
    return dot + 1;
}

FileDialogResult runFileDialog(const FileDialogRequest& request, ShowFileDialog show,
                               void* context) {
    FileDialogResult result;
    static char chosen[kPathScratchSize];
    std::string initial = request.initialPath != nullptr ? request.initialPath : "";
    FileDialogRequest shown = request;
    // The filter names in the user's language; the patterns as they are.
    std::vector<FileFilter> filters(request.filters, request.filters + request.filterCount);
    for (FileFilter& filter : filters) filter.description = tr(filter.description);
    shown.filters = filters.data();
    // The default extension may come as "cel" or as its pattern "*.cel".
    const char* extension = request.defaultExtension == nullptr ? ""
                            : std::strchr(request.defaultExtension, '.') != nullptr
                                ? patternExtension(request.defaultExtension)
                                : request.defaultExtension;
    for (int showing = 0; showing < kMaxShowings; ++showing) {
        shown.initialPath = initial.c_str();
        chosen[0] = '\0';
        if (!show(shown, chosen, context)) return result;
        std::string path = chosen;
        if (path.empty()) return result;

        bool renamed = false;
        if (request.save && pathExtensionOffset(path.c_str()) == 0 && extension[0] != '\0') {
            path += '.';
            path += extension;
            renamed = true;
        }
        initial = path;
        if (path.size() >= static_cast<std::size_t>(kDialogPathSize)) {
            const std::string text = path + "\n" + tr("パスが長すぎます。");
            platform().messageBox(tr("エラー"), text.c_str(), MessageKind::Warning);
            continue;
        }
        if (!request.save && request.mustExist && !fileExists(path.c_str())) {
            const std::string text = path + "\n" + tr("ファイルが見つかりません。");
            platform().messageBox(tr("開く"), text.c_str(), MessageKind::Warning);
            continue;
        }
        // The desktop's dialog confirmed the name as typed; the extension we
        // added may name another, existing file.
        if (request.save && renamed && request.confirmOverwrite && fileExists(path.c_str())) {
            const std::string text = formatText(tr("%s は既に存在します。\n上書きしますか？"), path.c_str());
            if (!platform().messageBox(tr("名前を付けて保存"), text.c_str(), MessageKind::Question))
                continue;
        }
        result.ok = true;
        std::snprintf(result.path, sizeof result.path, "%s", path.c_str());
        result.extensionOffset = pathExtensionOffset(result.path);
        return result;
    }
    return result;
}

}  // namespace bf
