// What a screen reader finds in the real programs through MSAA, as a client in another process
// finds it: on the form, a push button "Run" and a graphic "Lamp" and nothing else (the hidden
// fields are hidden); Run's default action starts the cycle; the lamp's value is its colour in
// words and follows it; and its changes are told as EVENT_OBJECT_VALUECHANGE for the lamp.
#include <windows.h>

#include <oleacc.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "loop_rig.h"

namespace windows_test {
namespace {

using Microsoft::WRL::ComPtr;

constexpr double kPatienceMs = 30'000;

std::string Narrow(const std::wstring& w) {
  return std::string(w.begin(), w.end());
}

VARIANT Id(LONG id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::wstring Take(BSTR text) {
  std::wstring taken = text != nullptr ? text : L"";
  SysFreeString(text);
  return taken;
}

// One child as the client sees it: an object of its own, or a simple element of its parent's.
struct Child {
  ComPtr<IAccessible> object;
  LONG id = CHILDID_SELF;
  std::wstring name;
  LONG role = 0;
};

std::vector<Child> ChildrenOf(IAccessible* parent) {
  LONG count = 0;
  if (FAILED(parent->get_accChildCount(&count)) || count <= 0) return {};
  std::vector<VARIANT> found(static_cast<std::size_t>(count));
  LONG got = 0;
  if (FAILED(AccessibleChildren(parent, 0, count, found.data(), &got))) return {};
  std::vector<Child> children;
  for (LONG i = 0; i < got; ++i) {
    VARIANT& v = found[static_cast<std::size_t>(i)];
    Child c;
    if (v.vt == VT_DISPATCH && v.pdispVal != nullptr) {
      v.pdispVal->QueryInterface(IID_PPV_ARGS(&c.object));
    } else if (v.vt == VT_I4) {
      c.object = parent;
      c.id = v.lVal;
    }
    VariantClear(&v);
    if (!c.object) continue;
    BSTR name = nullptr;
    c.object->get_accName(Id(c.id), &name);
    c.name = Take(name);
    VARIANT role;
    VariantInit(&role);
    if (SUCCEEDED(c.object->get_accRole(Id(c.id), &role)) && role.vt == VT_I4) c.role = role.lVal;
    children.push_back(c);
  }
  return children;
}

std::string Describe(const std::vector<Child>& children) {
  std::string text;
  for (const Child& c : children) {
    text += (text.empty() ? "" : ", ") + Narrow(c.name) + " (role " + std::to_string(c.role) + ")";
  }
  return text.empty() ? "no children" : text;
}

// The program under test, closed through its form at the end as a user closes it.
class RunningProgram {
 public:
  explicit RunningProgram(const wchar_t* path) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = std::wstring(L"\"") + path + L"\"";
    started_ = CreateProcessW(path, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &process_) != 0;
    if (started_) WaitForInputIdle(process_.hProcess, static_cast<DWORD>(kPatienceMs));
  }
  ~RunningProgram() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
      TerminateProcess(process_.hProcess, 3);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool Started() const { return started_; }

  // The program's form with the caption, once it is there.
  HWND Form(const wchar_t* caption) const {
    const double end = NowMs() + kPatienceMs;
    do {
      for (HWND w = FindWindowW(nullptr, caption); w != nullptr;
           w = FindWindowExW(nullptr, w, nullptr, caption)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == process_.dwProcessId && IsWindowVisible(w)) return w;
      }
      Sleep(10);
    } while (NowMs() < end);
    return nullptr;
  }

  // The exit code once it has ended, or -1 if it would not.
  long ExitCode() const {
    if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(kPatienceMs)) != WAIT_OBJECT_0)
      return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<long>(code);
  }

 private:
  bool started_ = false;
  PROCESS_INFORMATION process_{};
};

// The value changes the test's hook is told of, with the lamp's value when it was told.
struct Heard {
  HWND hwnd;
  LONG object;
  LONG child;
  double at;
};
std::vector<Heard>* heard = nullptr;  // WINEVENTPROC carries no context of its own

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  if (heard != nullptr) heard->push_back({hwnd, object, child, NowMs()});
}

struct Case {
  const char* name;
  const wchar_t* exe;
  const wchar_t* caption;
  // The values after Run, in the order the cycle sets them, and the least time after Run at which
  // each can first be seen.
  std::vector<std::pair<std::wstring, double>> after;
  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class Accessibility : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  }
  void TearDown() override { CoUninitialize(); }
};

TEST_P(Accessibility, RunAndTheLampAreThereAndTheLampsValueFollowsItsColour) {
  const Case& c = GetParam();
  RunningProgram program(c.exe);
  ASSERT_TRUE(program.Started()) << "could not start the program: error " << GetLastError();
  HWND form = program.Form(c.caption);
  ASSERT_NE(form, nullptr) << "the form never showed";

  ComPtr<IAccessible> client;
  ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(form, OBJID_CLIENT, IID_PPV_ARGS(&client))));
  const std::vector<Child> children = ChildrenOf(client.Get());
  ASSERT_EQ(children.size(), 2u) << Describe(children);
  const Child& run = children[0];
  const Child& lamp = children[1];
  EXPECT_EQ(run.name, L"Run") << Describe(children);
  EXPECT_EQ(run.role, ROLE_SYSTEM_PUSHBUTTON) << Describe(children);
  EXPECT_EQ(lamp.name, L"Lamp") << Describe(children);
  EXPECT_EQ(lamp.role, ROLE_SYSTEM_GRAPHIC) << Describe(children);
  const auto value = [&] {
    BSTR text = nullptr;
    lamp.object->get_accValue(Id(lamp.id), &text);
    return Take(text);
  };
  EXPECT_EQ(value(), L"black");

  // A reader's next item from Run, the first child, is the lamp, and its previous item from the
  // lamp is Run: the form answers for its whole row of children, windows and painted elements.
  VARIANT next;
  VariantInit(&next);
  EXPECT_EQ(client->accNavigate(NAVDIR_NEXT, Id(1), &next), S_OK);
  EXPECT_TRUE(next.vt == VT_I4 && next.lVal == lamp.id) << "next from Run: vt " << next.vt;
  VariantClear(&next);
  VARIANT previous;
  VariantInit(&previous);
  EXPECT_EQ(client->accNavigate(NAVDIR_PREVIOUS, Id(lamp.id), &previous), S_OK);
  ComPtr<IAccessible> back;
  if (previous.vt == VT_DISPATCH && previous.pdispVal != nullptr) {
    previous.pdispVal->QueryInterface(IID_PPV_ARGS(&back));
  }
  VariantClear(&previous);
  BSTR backName = nullptr;
  if (back) back->get_accName(Id(CHILDID_SELF), &backName);
  EXPECT_EQ(Take(backName), L"Run") << "previous from the lamp";
  VARIANT after;
  VariantInit(&after);
  EXPECT_EQ(client->accNavigate(NAVDIR_NEXT, Id(lamp.id), &after), S_FALSE) << "after the lamp";
  VariantClear(&after);

  std::vector<Heard> events;
  heard = &events;
  DWORD pid = 0;
  GetWindowThreadProcessId(form, &pid);
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                                       OnWinEvent, pid, 0, WINEVENT_OUTOFCONTEXT);

  const double pressed = NowMs();
  ASSERT_TRUE(SUCCEEDED(run.object->accDoDefaultAction(Id(run.id))));
  // The value as it changes, until the expected values have come in their order (a value that
  // the watch, slowed by a busy machine, missed comes again later), or the patience ends. The
  // hook's events arrive through this thread's messages meanwhile.
  std::vector<std::pair<std::wstring, double>> seen{{value(), 0}};
  std::size_t matched = 0;
  const double end = pressed + kPatienceMs;
  while (matched < c.after.size() && NowMs() < end) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    const std::wstring now = value();
    if (now != seen.back().first) {
      seen.push_back({now, NowMs() - pressed});
      if (now == c.after[matched].first) ++matched;
    }
    Sleep(1);
  }
  std::string history;
  for (const auto& [v, ms] : seen) history += Narrow(v) + " at " + std::to_string(ms) + " ms; ";
  ASSERT_EQ(matched, c.after.size()) << "saw " << history;
  // Only the lamp's colours, and none before its time: each value is first seen no sooner than
  // the cycle sets it.
  for (std::size_t i = 1; i < seen.size(); ++i) {
    bool known = seen[i].first == seen[0].first;
    for (const auto& [v, least] : c.after) {
      if (seen[i].first != v) continue;
      known = true;
      const bool first = std::none_of(seen.begin() + 1, seen.begin() + static_cast<long>(i),
                                      [&](const auto& earlier) { return earlier.first == v; });
      if (first) {
        EXPECT_GE(seen[i].second, least) << Narrow(v) << " too soon: " << history;
      }
    }
    EXPECT_TRUE(known) << "not a colour of the lamp: " << history;
  }
  // The changes are told, for the lamp. That the final colour is always told last is a promise
  // about a lamp that stops changing, which this one never does: announcement_test.cpp holds a
  // lamp to it.
  while (events.empty() && NowMs() < end) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    if (events.empty()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
  }
  if (hook != nullptr) UnhookWinEvent(hook);
  heard = nullptr;
  std::string told;
  for (const Heard& h : events) {
    told += "child " + std::to_string(h.child) + " at " + std::to_string(h.at - pressed) + " ms; ";
  }
  ASSERT_FALSE(events.empty()) << "no value change was told; the values: " << history;
  for (const Heard& h : events) {
    EXPECT_EQ(h.hwnd, form) << told;
    EXPECT_EQ(h.object, OBJID_CLIENT) << told;
    EXPECT_EQ(h.child, lamp.id) << told;
  }

  PostMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, Accessibility,
                         testing::Values(Case{"AlternatingFlasher",
                                              QUORVEL_EXE,
                                              L"Flashing...",
                                              {{L"green", 500}, {L"red", 1000}}},
                                         Case{"RandomFlasher",
                                              QUORVEL3_EXE,
                                              L"Random Flashing...",
                                              {{L"lime", 875}, {L"black", 875}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace windows_test
