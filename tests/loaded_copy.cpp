// Which copy of MT and MTinv the dynamic loader bound, and which copy of
// the array loops the command and the Python module take, on the processor
// this runs on (a real one, or a model of qemu-x86_64 -cpu):
//   orvane_loaded_copy LIBRARY [MT MTINV RUNS]
// The copies are told apart by address: MT's and MTinv's, as dlsym gives
// them, against the hidden copies' symbols in LIBRARY's own symbol table;
// the loops' against their functions. Prints the three names; with the
// three expected names (baseline, v3, v4) fails unless they are those,
// and without them unless they are what the features this processor
// reports choose (orvane_copy_for).
#include <dlfcn.h>
#include <elf.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "copy_choice.hpp"
#include "runs.hpp"

namespace {

const char *const kNames[] = {"baseline", "v3", "v4"};

// The values of LIBRARY's local symbols, by name.
std::map<std::string, std::uint64_t> symbols(const char *path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> file((std::istreambuf_iterator<char>(in)), {});
  std::map<std::string, std::uint64_t> out;
  if (file.size() < sizeof(Elf64_Ehdr)) return out;
  Elf64_Ehdr eh;
  std::memcpy(&eh, file.data(), sizeof eh);
  if (eh.e_shoff + std::uint64_t(eh.e_shnum) * sizeof(Elf64_Shdr) > file.size()) return out;
  std::vector<Elf64_Shdr> sections(eh.e_shnum);
  std::memcpy(sections.data(), file.data() + eh.e_shoff, eh.e_shnum * sizeof(Elf64_Shdr));
  for (const Elf64_Shdr &sh : sections) {
    if (sh.sh_type != SHT_SYMTAB || sh.sh_link >= sections.size()) continue;
    const Elf64_Shdr &strings = sections[sh.sh_link];
    if (sh.sh_offset + sh.sh_size > file.size() ||
        strings.sh_offset + strings.sh_size > file.size())
      continue;
    for (std::uint64_t i = 0; i + sizeof(Elf64_Sym) <= sh.sh_size; i += sizeof(Elf64_Sym)) {
      Elf64_Sym sym;
      std::memcpy(&sym, file.data() + sh.sh_offset + i, sizeof sym);
      if (sym.st_name >= strings.sh_size) continue;
      const char *name = file.data() + strings.sh_offset + sym.st_name;
      out[std::string(name, strnlen(name, strings.sh_size - sym.st_name))] = sym.st_value;
    }
  }
  return out;
}

// The copy of `entry` (MT or MTinv) the loader bound, or -1.
int bound_copy(void *module, const char *entry, const std::map<std::string, std::uint64_t> &syms) {
  void *address = dlsym(module, entry);
  Dl_info info;
  if (!address || !dladdr(address, &info)) return -1;
  const std::uint64_t offset =
      std::uint64_t(static_cast<char *>(address) - static_cast<char *>(info.dli_fbase));
  const char *const copies[] = {"baseline", "fma", "avx512"};
  for (int c = 0; c < 3; ++c) {
    const auto s = syms.find(std::string("orvane_") + entry + "_" + copies[c]);
    if (s != syms.end() && s->second == offset) return c;
  }
  return -1;
}

int runs_copy() {
  const orvane_run_function mt = orvane_best_mt_run(), mtinv = orvane_best_mtinv_run();
  const orvane_run_function mts[] = {orvane_mt_run_baseline, orvane_mt_run_fma,
                                     orvane_mt_run_avx512};
  const orvane_run_function mtinvs[] = {orvane_mtinv_run_baseline, orvane_mtinv_run_fma,
                                        orvane_mtinv_run_avx512};
  for (int c = 0; c < 3; ++c) {
    if (mt == mts[c]) return mtinv == mtinvs[c] ? c : -1;
  }
  return -1;
}

const char *name(int copy) { return copy < 0 ? "unknown" : kNames[copy]; }

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2 && argc != 5) {
    std::fprintf(stderr, "usage: %s LIBRARY [MT MTINV RUNS]\n", argv[0]);
    return 2;
  }
  void *module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  const auto syms = symbols(argv[1]);
  const int got[] = {bound_copy(module, "MT", syms), bound_copy(module, "MTinv", syms),
                     runs_copy()};
  std::printf("MT %s, MTinv %s, array loops %s\n", name(got[0]), name(got[1]), name(got[2]));
  const int chosen = orvane_copy_for(orvane_this_processor());
  // MT has no x86-64-v4 copy of its own.
  const int want_default[] = {chosen < 2 ? chosen : 1, chosen, chosen};
  bool ok = true;
  for (int i = 0; i < 3; ++i) {
    const char *want = argc == 5 ? argv[2 + i] : kNames[want_default[i]];
    if (std::strcmp(name(got[i]), want) != 0) {
      std::fprintf(stderr, "%s: %s, expected %s\n",
                   i == 0   ? "MT"
                   : i == 1 ? "MTinv"
                            : "loops",
                   name(got[i]), want);
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
