#pragma once

#include <mutex>
#include <string>

namespace sugarloop {

// A library opened while the game runs (dlopen) rather than linked, for what is needed late or
// never; it stays loaded for the life of the process.
class SharedLibrary {
public:
    explicit SharedLibrary(const char* soname);

    bool Loaded() const { return handle != nullptr; }
    // Why it could not be opened, or which function it lacks.
    const std::string& Error() const { return error; }

    // Points `function` at the library's function `name`; false (and Error says which) when
    // it has none.
    template <typename Function>
    bool Find(const char* name, Function& function) {
        function = reinterpret_cast<Function>(Symbol(name));
        return function != nullptr;
    }

    // The one `Table` of functions of the process, filled by its `std::string Load()` (empty
    // when all went well) the first time it is asked for; null when that failed, with the
    // reason in `error`.
    template <typename Table>
    static const Table* Once(std::string& error) {
        static Table table;
        static std::string failure;
        static std::once_flag once;
        std::call_once(once, [] { failure = table.Load(); });
        error = failure;
        return failure.empty() ? &table : nullptr;
    }

    // The file `soname` names in the folder of the library that holds `loaded` (any function of
    // a library already loaded), as its real name, size and time written: tells the library's
    // version without loading it. Empty when it is not there.
    static std::string FileBeside(const void* loaded, const char* soname);

private:
    void* Symbol(const char* name);

    std::string soname;
    void* handle = nullptr;
    std::string error;
};

}  // namespace sugarloop
