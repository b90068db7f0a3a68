/*
 * Answers module lookups by name from two sources: a fixed table of this layer's own modules and
 * their exports, checked first, and the dynamic loader for every other name. A handle carries
 * either a loader handle or a pointer into that table, and GetProcAddress chooses the table or
 * dlsym by which one is set. IsFunctionExported takes a hold on a module only when GetModuleHandle
 * finds it not loaded, and gives that hold back before returning.
 */
#include "platform/Modules.h"

#include "platform/TrackMouseEvent.h"

#include <dlfcn.h>

#include <vector>

namespace {

struct Export {
    const char* name;
    void* address;
};

struct OwnModule {
    const char* name;
    std::vector<Export> exports;
};

const std::vector<OwnModule>& OwnModules()
{
    static const std::vector<OwnModule> modules{
        {"user32", {{"TrackMouseEvent", reinterpret_cast<void*>(&TrackMouseEvent)}}},
        {"comctl32", {{"_TrackMouseEvent", reinterpret_cast<void*>(&TrackMouseEvent)}}},
    };
    return modules;
}

// Example: " User32.DLL " is trimmed, lowered and stripped of ".dll" to "user32", which matches
// the first entry.
const OwnModule* FindOwnModule(const QString& moduleName)
{
    QString name = moduleName.trimmed().toLower();
    if (name.endsWith(QLatin1String(".dll")))
        name.chop(4);
    for (const OwnModule& module : OwnModules())
        if (name == QLatin1String(module.name))
            return &module;
    return nullptr;
}

}  // namespace

ModuleHandle GetModuleHandle(const QString& moduleName)
{
    // The table is checked before the empty test, so an own module never reaches dlopen.
    if (const OwnModule* own = FindOwnModule(moduleName))
        return {nullptr, own};
    if (moduleName.isEmpty())
        return {};
    // RTLD_NOLOAD still counts a hold; give it back at once, so that asking
    // never keeps a module loaded.
    void* library = dlopen(moduleName.toLocal8Bit().constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (library)
        dlclose(library);
    return {library, nullptr};
}

ModuleHandle LoadLibrary(const QString& moduleName)
{
    if (const OwnModule* own = FindOwnModule(moduleName))
        return {nullptr, own};
    if (moduleName.isEmpty())
        return {};
    // RTLD_LOCAL keeps the library's symbols out of lookups for libraries loaded later.
    return {dlopen(moduleName.toLocal8Bit().constData(), RTLD_LAZY | RTLD_LOCAL), nullptr};
}

void FreeLibrary(ModuleHandle module)
{
    // A handle to an own module has no library, so there is nothing to close.
    if (module.library)
        dlclose(module.library);
}

void* GetProcAddress(ModuleHandle module, const QString& functionName)
{
    if (module.ownModule) {
        // Function names are compared exactly, so case matters here, unlike module names.
        for (const Export& e : static_cast<const OwnModule*>(module.ownModule)->exports)
            if (functionName == QLatin1String(e.name))
                return e.address;
        return nullptr;
    }
    // A null handle or an empty name gives null without asking the loader.
    if (!module.library || functionName.isEmpty())
        return nullptr;
    return dlsym(module.library, functionName.toLocal8Bit().constData());
}

void* ApiAddress(const QString& moduleName, const QString& functionName)
{
    return GetProcAddress(GetModuleHandle(moduleName), functionName);
}

bool IsFunctionExported(const QString& FunctionName, const QString& ModuleName)
{
    ModuleHandle module = GetModuleHandle(ModuleName);
    bool loadedHere = false;
    if (!module) {
        module = LoadLibrary(ModuleName);
        if (!module)
            return false;
        loadedHere = true;
    }
    const bool exported = GetProcAddress(module, FunctionName) != nullptr;
    // Only a hold taken here is given back; a module that was already loaded keeps its count.
    if (loadedHere)
        FreeLibrary(module);
    return exported;
}
