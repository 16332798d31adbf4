/*
 * Opens a library by name and looks up its functions on request, keeping the first failure as
 * text; separately, it describes a neighbouring file from its metadata alone.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

#include <filesystem>

namespace sugarloop {

// RTLD_NOW resolves undefined functions here, so an incomplete library fails at opening rather
// than at a later call.
SharedLibrary::SharedLibrary(const char* soname) : soname(soname), handle(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle) error = dlerror();
}

void* SharedLibrary::Symbol(const char* name) {
    void* symbol = handle ? dlsym(handle, name) : nullptr;
    // An earlier reason is kept: after a failed dlopen, each lookup gives null and `error` still
    // tells why the opening failed.
    if (!symbol && error.empty()) error = soname + " has no " + name;
    return symbol;
}

std::string SharedLibrary::FileBeside(const void* loaded, const char* soname) {
    Dl_info info{};
    if (dladdr(loaded, &info) == 0 || !info.dli_fname) return {};
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(std::filesystem::path(info.dli_fname).parent_path() / soname, error);
    if (error) return {};
    const auto size = std::filesystem::file_size(file, error);
    if (error) return {};
    const auto written = std::filesystem::last_write_time(file, error);
    if (error) return {};
    return file.filename().string() + " " + std::to_string(size) + " " + std::to_string(written.time_since_epoch().count());
}

}  // namespace sugarloop
