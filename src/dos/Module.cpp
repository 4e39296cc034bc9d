#include "dos/Module.h"

#include <dlfcn.h>

#include <map>

#include "dos/OwnFiles.h"

namespace dos {
namespace {

bool insideBuildTree(const std::string& dir) {
    std::string tree = VELTARIS_BUILD_TREE;
    return !tree.empty() && dir.compare(0, tree.size(), tree) == 0 &&
           (dir.size() == tree.size() || dir[tree.size()] == '/');
}

}  // namespace

void* moduleSymbol(std::string_view name, const char* symbol, std::string& error) {
    static std::map<std::string, void*, std::less<>> loaded;
    auto it = loaded.find(name);
    if (it == loaded.end()) {
        std::string path = programModuleDirectory() + "/" + std::string(name);
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle && insideBuildTree(programDirectory())) {
            std::string built = std::string(VELTARIS_BUILD_MODULE_DIR) + "/" + std::string(name);
            handle = ::dlopen(built.c_str(), RTLD_NOW | RTLD_LOCAL);
        }
        if (!handle) {
            const char* why = ::dlerror();
            error = why ? std::string(why) : "cannot load " + path;
            return nullptr;
        }
        it = loaded.emplace(std::string(name), handle).first;
    }
    void* address = ::dlsym(it->second, symbol);
    if (!address) error = std::string("module ") + std::string(name) + " lacks " + symbol;
    return address;
}

}  // namespace dos
