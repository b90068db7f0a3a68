/*
 * Checks IsFunctionExported and ApiAddress. A few module names are answered from the program's own
 * functions, with any case and with or without a .DLL ending. Other names go through the dynamic
 * loader, and a look-up must leave each library loaded or unloaded as it found it. IsLoaded gives
 * the tests a way to see this without loading anything, and tests that need the spare library
 * absent skip when something has already loaded it.
 */
#include "platform/Modules.h"
#include "platform/TrackMouseEvent.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// A small library of the C library's own that a Qt program does not load.
constexpr const char* SpareLibrary = "libBrokenLocale.so.1";
// The tests rely on the spare library exporting this name.
constexpr const char* SpareFunction = "__ctype_get_mb_cur_max";

bool IsLoaded(const char* library)
{
    // With RTLD_NOLOAD, dlopen returns a handle only for a library already loaded, and that handle
    // counts as a reference. Closing it at once leaves the count as it was.
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

TEST(Modules, ThePlatformsOwnModulesAnswerFirst)
{
    EXPECT_TRUE(IsFunctionExported("TrackMouseEvent", "User32"));
    EXPECT_TRUE(IsFunctionExported("TrackMouseEvent", "USER32.DLL"));
    EXPECT_TRUE(IsFunctionExported("_TrackMouseEvent", "Comctl32"));
    EXPECT_FALSE(IsFunctionExported("TrackMouseEvent", "Comctl32"));
    EXPECT_FALSE(IsFunctionExported("NoSuchFunction", "User32"));
    // The address is the program's own function, not one found in a loaded library.
    EXPECT_EQ(ApiAddress("user32", "TrackMouseEvent"), reinterpret_cast<void*>(&TrackMouseEvent));
}

TEST(Modules, AModuleLoadedOnlyToAnswerIsUnloadedAgain)
{
    if (IsLoaded(SpareLibrary))
        GTEST_SKIP() << SpareLibrary << " is loaded already";
    EXPECT_TRUE(IsFunctionExported(SpareFunction, SpareLibrary));
    // IsFunctionExported may load the library to answer, but it must unload it afterwards, whether
    // or not the name was found.
    EXPECT_FALSE(IsLoaded(SpareLibrary));
    EXPECT_FALSE(IsFunctionExported("NoSuchFunction", SpareLibrary));
    EXPECT_FALSE(IsLoaded(SpareLibrary));
}

TEST(Modules, AModuleLoadedBeforeStaysLoadedAndKeepsNoExtraHold)
{
    if (IsLoaded(SpareLibrary))
        GTEST_SKIP() << SpareLibrary << " is loaded already";
    void* ours = dlopen(SpareLibrary, RTLD_LAZY);
    ASSERT_NE(ours, nullptr);
    EXPECT_TRUE(IsFunctionExported(SpareFunction, SpareLibrary));
    EXPECT_NE(ApiAddress(SpareLibrary, SpareFunction), nullptr);
    EXPECT_TRUE(IsLoaded(SpareLibrary));
    dlclose(ours);
    // Once the test's own handle is dropped the library must unload, which proves neither look-up
    // kept a reference.
    EXPECT_FALSE(IsLoaded(SpareLibrary)) << "a look-up kept a hold of its own";
}

TEST(Modules, TheCLibraryIsAnsweredWithoutUnloadingIt)
{
    EXPECT_TRUE(IsFunctionExported("printf", "libc.so.6"));
    EXPECT_FALSE(IsFunctionExported("NoSuchFunction", "libc.so.6"));
    // The process already has the C library loaded, so answering about it must not unload it.
    EXPECT_TRUE(IsLoaded("libc.so.6"));
}

TEST(Modules, AddressLookUpsNeverLoadAModule)
{
    if (IsLoaded(SpareLibrary))
        GTEST_SKIP() << SpareLibrary << " is loaded already";
    // ApiAddress only answers from a library already loaded. For one that is absent it returns
    // null rather than loading it.
    EXPECT_EQ(ApiAddress(SpareLibrary, SpareFunction), nullptr);
    EXPECT_FALSE(IsLoaded(SpareLibrary));
}

TEST(Modules, AModuleThatCannotBeLoadedExportsNothing)
{
    EXPECT_FALSE(IsFunctionExported("printf", "libNoSuchLibrary.so"));
    EXPECT_FALSE(IsFunctionExported("printf", ""));
}

}  // namespace
