/* Reads the version resource of each given file the way Explorer and
   installers do (GetFileVersionInfo, VerQueryValue) and checks it: the
   string file and product versions are VERSION, the fixed version its
   release (before a "+": a snapshot's VERSION names its commit, 2.0.0+g...),
   a snapshot is flagged as a pre-release and a private build and says so,
   the original file name is the file's own name, and the copyright names
   the license.
   Usage: orvane_version_check VERSION FILE... */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

static const char *string_value(void *info, const char *name) {
  char path[128];
  char *value = NULL;
  UINT length = 0;
  snprintf(path, sizeof path, "\\StringFileInfo\\040904B0\\%s", name);
  return VerQueryValueA(info, path, (void **)&value, &length) && length > 0 ? value : "";
}

static int check(const char *version, const char *file) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file, &ignored);
  if (size == 0) {
    printf("%s: no version resource\n", file);
    return 1;
  }
  void *info = malloc(size);
  if (!info || !GetFileVersionInfoA(file, 0, size, info)) {
    printf("%s: version resource unreadable\n", file);
    free(info);
    return 1;
  }
  VS_FIXEDFILEINFO *fixed = NULL;
  UINT length = 0;
  char fixed_version[64] = "";
  if (VerQueryValueA(info, "\\", (void **)&fixed, &length) && fixed) {
    snprintf(fixed_version, sizeof fixed_version, "%lu.%lu.%lu",
             (unsigned long)HIWORD(fixed->dwFileVersionMS),
             (unsigned long)LOWORD(fixed->dwFileVersionMS),
             (unsigned long)HIWORD(fixed->dwFileVersionLS));
  }
  const char *base = strrchr(file, '/');
  base = base ? base + 1 : file;
  char release[64];
  snprintf(release, sizeof release, "%s", version);
  char *plus = strchr(release, '+');
  const int snapshot = plus != NULL;
  if (plus) *plus = '\0';
  const DWORD flags = fixed ? fixed->dwFileFlags & fixed->dwFileFlagsMask : 0;
  const DWORD snapshot_flags = VS_FF_PRERELEASE | VS_FF_PRIVATEBUILD;
  int failures = 0;
  failures += strcmp(fixed_version, release) != 0;
  failures += snapshot ? flags != snapshot_flags : flags != 0;
  failures += snapshot ? strstr(string_value(info, "PrivateBuild"), "snapshot") == NULL
                       : string_value(info, "PrivateBuild")[0] != '\0';
  failures += strcmp(string_value(info, "FileVersion"), version) != 0;
  failures += strcmp(string_value(info, "ProductVersion"), version) != 0;
  failures += strcmp(string_value(info, "OriginalFilename"), base) != 0;
  failures += strstr(string_value(info, "LegalCopyright"), "MIT license") == NULL;
  failures += string_value(info, "FileDescription")[0] == '\0';
  printf("%s: %s, version %s (file %s, product %s%s%s), \"%s\", \"%s\"\n", file,
         failures ? "FAIL" : "ok", fixed_version, string_value(info, "FileVersion"),
         string_value(info, "ProductVersion"), snapshot ? "; " : "",
         snapshot ? string_value(info, "PrivateBuild") : "", string_value(info, "FileDescription"),
         string_value(info, "LegalCopyright"));
  free(info);
  return failures != 0;
}

int main(int argc, char **argv) {
  if (argc < 3) {
    printf("usage: %s VERSION FILE...\n", argv[0]);
    return 2;
  }
  int failed = 0;
  for (int i = 2; i < argc; ++i) failed |= check(argv[1], argv[i]);
  return failed;
}
