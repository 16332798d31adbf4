#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace sugarloop {

SharedLibrary::SharedLibrary(const char* soname) : soname(soname), handle(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle) error = dlerror();
}

void* SharedLibrary::Symbol(const char* name) {
    void* symbol = handle ? dlsym(handle, name) : nullptr;
    if (!symbol && error.empty()) error = soname + " has no " + name;
    return symbol;
}

}  // namespace sugarloop
