// A library of the game's own that the executable loads at run time instead of linking: the window
// (WindowModule.h) and the web fetch (LazyWebFetch.h), so a run maps what it uses, when it uses it.
//
//   std::string error;
//   const WebFetchModuleTable* table = RunTimeModule::Load<WebFetchModuleTable>(kWebFetchModuleFile,
//                                                                             kWebFetchModuleEntry, error);
//
// A module is looked for at one place only, relative to the running executable: <bin>/../lib/ (build/bin
// and build/lib in the build tree, <prefix>/lib/seagull-days/bin and lib/ once installed), never on the library
// path, so the executable never picks up another build's module. Its one C entry point returns a table
// of the module's functions whose first member is `int version`, checked against Table::kVersion, so a
// module from another build is refused with a message instead of being called wrongly.
// NOTE: a module, once loaded, stays loaded until the process ends: what it made may still be in use.
#pragma once

#include <string>

namespace sg {

class RunTimeModule {
 public:
  // Where the file of that name is looked for.
  static std::string PathOf(const std::string& fileName);

  // The table of the module's entry point; null with `error` set to "<path>: <reason>" when the file
  // cannot be loaded, has no such entry point or comes from another build. Any thread.
  template <class Table>
  static const Table* Load(const std::string& fileName, const char* entry, std::string& error) {
    void* library = nullptr;
    const auto make = reinterpret_cast<const Table* (*)()>(OpenEntry(fileName, entry, library, error));
    const Table* table = make ? make() : nullptr;
    if (table && table->version == Table::kVersion) return table;
    if (make) Refuse(fileName, library, table ? table->version : 0, Table::kVersion, error);
    return nullptr;
  }

 private:
  // The entry point's address, with `library` its handle; null with `error` set.
  static void* OpenEntry(const std::string& fileName, const char* entry, void*& library, std::string& error);
  // Unloads a module of the wrong version, with `error` saying so.
  static void Refuse(const std::string& fileName, void* library, int version, int wanted, std::string& error);
};

}  // namespace sg
