// What each program carries for the system and for Explorer, read back as they read it: the
// application manifest (per-monitor DPI awareness, the supported systems), the version resource,
// and the icon.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One program to check: where its file is and the texts its version resource must hold. The name
// goes without its extension, since the test appends .exe.
struct Program {
  const wchar_t* path;
  const wchar_t* name;
  const wchar_t* description;
};

const Program kPrograms[] = {{QUORVEL3_EXE, L"Quorvel3", L"Random Flasher"},
                             {QUORVEL_EXE, L"Quorvel", L"Alternating Flasher"}};

// Looks only in the string table 040904B0. A missing key and an empty value both give an empty
// string, so the caller's comparison reports them as an ordinary mismatch.
std::wstring StringValue(const std::vector<char>& info, const wchar_t* key) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
  if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0) return L"";
  return static_cast<const wchar_t*>(value);
}

// Cuts each wide character to one char with no code page, so the text survives only if it is
// ASCII.
std::string Narrow(const std::wstring& w) {
  return std::string(w.begin(), w.end());
}

TEST(ProgramResources, ManifestVersionAndIconAreThere) {
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(Narrow(p.name));
    const DWORD size = GetFileVersionInfoSizeW(p.path, nullptr);
    ASSERT_NE(size, 0u) << "no version resource: error " << GetLastError();
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(p.path, 0, size, info.data()));
    // Will point into info rather than own a copy, so info must outlive its use.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Each 32-bit half packs two parts, high word first: 0x00010002 and 0x00030000 give 1.2.3. The
    // fourth part is not compared.
    const std::wstring version = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
                                 std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
                                 std::to_wstring(HIWORD(fixed->dwFileVersionLS));
    EXPECT_EQ(Narrow(version), QUORVEL_VERSION);
    EXPECT_EQ(Narrow(StringValue(info, L"ProductVersion")), QUORVEL_VERSION);
    EXPECT_EQ(StringValue(info, L"ProductName"), L"Quorvel");
    EXPECT_EQ(StringValue(info, L"FileDescription"), p.description);
    EXPECT_EQ(StringValue(info, L"OriginalFilename"), std::wstring(p.name) + L".exe");
    EXPECT_EQ(Narrow(StringValue(info, L"LegalCopyright")), QUORVEL_COPYRIGHT);

    // Mapped as data, the program's resources can be read without running its code.
    HMODULE module =
        LoadLibraryExW(p.path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr) << "error " << GetLastError();
    EXPECT_NE(LoadIconW(module, L"MAINICON"), nullptr) << "no MAINICON: error " << GetLastError();
    HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(manifest, nullptr) << "no application manifest";
    const auto* text = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
    // A resource has no terminating null, so its length must come from SizeofResource.
    const std::string xml(text, SizeofResource(module, manifest));
    // The enclosing brackets make the whole element text count: a plain "true" in dpiAware would
    // not pass the next check.
    EXPECT_NE(xml.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos) << xml;
    EXPECT_NE(xml.find(">true/pm</dpiAware>"), std::string::npos) << xml;
    // Windows 10 and 11's entry: without it they treat the program as written for an older one.
    EXPECT_NE(xml.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos) << xml;
    FreeLibrary(module);
  }
}

}  // namespace
