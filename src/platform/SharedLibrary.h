#pragma once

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

private:
    void* Symbol(const char* name);

    std::string soname;
    void* handle = nullptr;
    std::string error;
};

}  // namespace sugarloop
