#pragma once

#include <QString>

// Shared libraries as the program looks them up by name. The names of the
// platform's own modules ("User32", "Comctl32", with or without ".dll", in
// any case) are answered by this layer itself, since their functions live
// here; every other name goes to the dynamic loader.
struct ModuleHandle {
    void* library = nullptr;           // from the dynamic loader
    const void* ownModule = nullptr;   // one of this layer's modules
    explicit operator bool() const { return library || ownModule; }
};

// The module when it is already loaded, without loading it or holding it.
ModuleHandle GetModuleHandle(const QString& moduleName);
// Loads the module (or takes one more hold of it); null when it cannot be loaded.
ModuleHandle LoadLibrary(const QString& moduleName);
// Gives back a hold taken by LoadLibrary.
void FreeLibrary(ModuleHandle module);
// The address of an exported function; null when the module lacks it.
void* GetProcAddress(ModuleHandle module, const QString& functionName);

// The address of a function of a module that is already loaded; null when
// the module is not loaded or lacks it. Never loads a module.
void* ApiAddress(const QString& moduleName, const QString& functionName);

// Whether the module exports the function. A module that was loaded before
// stays loaded; one loaded only to answer is unloaded again.
bool IsFunctionExported(const QString& FunctionName, const QString& ModuleName);
