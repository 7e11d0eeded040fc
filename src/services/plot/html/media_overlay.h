// Media sources for pages: web addresses and data URIs are used as they are,
// local files are read and embedded as base64 data URIs.
#pragma once

#include <string>
#include <string_view>

namespace tarn::media_overlay {

// `kind` "video" picks the video types; anything else the picture types.
// While local files are closed on the calling thread, every source other
// than a web address or data URI is written as given, never read.
std::string resolve_src(std::string_view kind, std::string_view source);

// Closes local files to `resolve_src` on the calling thread for its lifetime
// (nested scopes count). The web-app server runs browser-driven handlers
// inside one, so no value a page sends can make the server read and embed a
// file of its machine.
class LocalFilesClosed {
public:
    LocalFilesClosed();
    ~LocalFilesClosed();
    LocalFilesClosed(const LocalFilesClosed&) = delete;
    LocalFilesClosed& operator=(const LocalFilesClosed&) = delete;
};

// Whether `resolve_src` may read local files on the calling thread.
bool local_files_open();

}  // namespace tarn::media_overlay
