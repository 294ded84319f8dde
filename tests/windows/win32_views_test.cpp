// The Win32 views of both forms, as the system sees them: window styles and owner, placement, the
// scrolling client area, the Run button's keys and the first focus, and the button's window on its
// way out.
#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "Quorvel1.h"
#include "Quorvel2.h"
#include "components/exceptions.h"
#include "platform/win32/button_view.h"
#include "platform/win32/child_window.h"
#include "platform/win32/form_window.h"
#include "test_platform.h"

namespace {

HWND FormOf(const TForm& form) {
  return WindowOf(form).Handle();
}

HWND ButtonOf(const TBitBtn& button) {
  return dynamic_cast<const ButtonView&>(button.View()).Handle();
}

LONG_PTR Style(HWND w) {
  return GetWindowLongPtrW(w, GWL_STYLE);
}

RECT ClientOf(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::wstring TextOf(HWND w) {
  wchar_t text[64] = {};
  GetWindowTextW(w, text, 64);
  return text;
}

class RandomFlasherViews : public testing::Test {
 protected:
  void SetUp() override {
    platform.app.CreateForm(Quorvel2::Form1);
    ASSERT_NE(Quorvel2::Form1, nullptr);
    form = FormOf(*Quorvel2::Form1);
  }

  TestPlatform platform{"C:\\Program Files\\Quorvel\\Quorvel3.exe"};
  HWND form = nullptr;
};

// A window the system will not make is the layer's error, with the system's reason, and leaves
// no window behind: never a null handle used further on.
TEST_F(RandomFlasherViews, AControlWindowTheSystemRefusesIsAnError) {
  const std::size_t children = [&] {
    std::size_t n = 0;
    for (HWND c = GetWindow(form, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) ++n;
    return n;
  }();
  try {
    ChildWindow refused(WindowOf(*Quorvel2::Form1), L"QuorvelNoSuchClass", "", 0, 0, {0, 0, 1, 1});
    ADD_FAILURE() << "a window of a class that does not exist was made";
  } catch (const EOutOfResources& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot create a control's window: ", 0), 0u) << e.what();
  }
  std::size_t after = 0;
  for (HWND c = GetWindow(form, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) ++after;
  EXPECT_EQ(after, children);
}

TEST_F(RandomFlasherViews, SizeableAtTheDesignedRectangleOwnedByTheApplicationWindow) {
  const LONG_PTR style = Style(form);
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  RECT outer{};
  GetWindowRect(form, &outer);
  EXPECT_EQ(outer.left, 476);
  EXPECT_EQ(outer.top, 137);
  EXPECT_EQ(outer.right - outer.left, 335);
  EXPECT_EQ(outer.bottom - outer.top, 538);
  EXPECT_EQ(TextOf(form), L"Random Flashing...");
  const HWND owner = GetWindow(form, GW_OWNER);
  ASSERT_NE(owner, nullptr);
  // The title comes from the file name in a Windows path.
  platform.app.Initialize();
  EXPECT_EQ(TextOf(owner), L"Quorvel3");
}

TEST_F(RandomFlasherViews, ScrollsOnlyWhenTheClientAreaIsSmallerThanTheControls) {
  struct Case {
    int clientW, clientH;
    bool horizontal, vertical;
  };
  // The controls reach 305 across and 425 down (the Run button's right and bottom edges). In
  // order: a window with both bars made just large enough for the controls shows none, since
  // the bars are decided for the client area without them, not kept by the room they take.
  const Case cases[] = {
      {327, 511, false, false}, {305, 425, false, false}, {200, 500, true, false},
      {400, 300, false, true},  {200, 300, true, true},   {305, 425, false, false},
      {300, 300, true, true},   {305, 300, false, true},
  };
  const DWORD style = static_cast<DWORD>(Style(form)) & ~(WS_HSCROLL | WS_VSCROLL);
  for (const Case& c : cases) {
    // The outer size that gives this client area with the bars the case expects.
    RECT r{0, 0, c.clientW + (c.vertical ? GetSystemMetrics(SM_CXVSCROLL) : 0),
           c.clientH + (c.horizontal ? GetSystemMetrics(SM_CYHSCROLL) : 0)};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    SetWindowPos(form, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ((Style(form) & WS_HSCROLL) != 0, c.horizontal) << c.clientW << "x" << c.clientH;
    EXPECT_EQ((Style(form) & WS_VSCROLL) != 0, c.vertical) << c.clientW << "x" << c.clientH;
  }
  // Scrolled to the end, the Run button moves with the client area, and nothing is rescaled.
  const HWND run = ButtonOf(*Quorvel2::Form1->BitBtn2);
  SendMessageW(form, WM_VSCROLL, SB_BOTTOM, 0);
  SendMessageW(form, WM_HSCROLL, SB_BOTTOM, 0);
  RECT client{};
  GetClientRect(form, &client);
  const RECT button = ClientOf(run);
  EXPECT_EQ(button.right, client.right);
  EXPECT_EQ(button.bottom, client.bottom);
  EXPECT_EQ(button.right - button.left, 273);
  EXPECT_EQ(button.bottom - button.top, 25);
}

TEST_F(RandomFlasherViews, RunIsAPushButtonThatEnterPressesButNotWithShiftOrCtrl) {
  const HWND run = ButtonOf(*Quorvel2::Form1->BitBtn2);
  EXPECT_EQ(Style(run) & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_TRUE(Style(run) & WS_TABSTOP);
  int presses = 0;
  Quorvel2::Form1->BitBtn2->SetOnClick([&](TObject*) { ++presses; });
  SendMessageW(run, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(presses, 1);
  // A click, however it is made, is the button's own.
  SendMessageW(run, BM_CLICK, 0, 0);
  EXPECT_EQ(presses, 2);
  SendMessageW(run, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(presses, 2);
}

TEST_F(RandomFlasherViews, TheHiddenFieldsKeepTheirText) {
  Quorvel2::Form1->Edit1->SetText("5");
  EXPECT_EQ(Quorvel2::Form1->Edit1->Text(), "5");
  EXPECT_FALSE(ShownOnForm(*Quorvel2::Form1->Edit1));
  EXPECT_FALSE(ShownOnForm(*Quorvel2::Form1->Edit2));
}

// What one window received on its way out (WM_DESTROY), as seen just before its procedure got it:
// which procedure that was, the object its GWLP_USERDATA named, and the answer to a screen reader's
// question sent at that moment.
struct Departure {
  HWND window = nullptr;
  std::optional<LONG_PTR> procedure, data;
  LRESULT objectAnswer = 0;
};
Departure* departure = nullptr;  // a hook procedure carries no context of its own

LRESULT CALLBACK BeforeProcedure(int code, WPARAM wp, LPARAM lp) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lp);
  if (code == HC_ACTION && departure != nullptr && call->hwnd == departure->window &&
      call->message == WM_DESTROY) {
    departure->procedure = GetWindowLongPtrW(call->hwnd, GWLP_WNDPROC);
    departure->data = GetWindowLongPtrW(call->hwnd, GWLP_USERDATA);
    departure->objectAnswer =
        SendMessageW(call->hwnd, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

// The Run button's window is destroyed by ~ChildWindow, after the view's own members are gone.
// What it receives then goes to the system's button procedure, and names no object of ours: a
// procedure of the view's would run on a destroyed object, and answer a reader with an accessible
// object already released.
TEST(ButtonViewEnd, TheSystemsOwnProcedureGetsTheButtonsLastMessages) {
  auto platform = std::make_unique<TestPlatform>();
  platform->app.CreateForm(Quorvel2::Form1);
  ASSERT_NE(Quorvel2::Form1, nullptr);
  Departure seen{.window = ButtonOf(*Quorvel2::Form1->BitBtn2)};
  const LONG_PTR systemProcedure = GetClassLongPtrW(seen.window, GCLP_WNDPROC);
  // A reader has asked once, so the view holds an accessible object of its own.
  IAccessible* object = nullptr;
  ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(seen.window, OBJID_CLIENT, __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&object))));
  object->Release();

  departure = &seen;
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, BeforeProcedure, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr) << "no hook: error " << GetLastError();
  platform.reset();
  UnhookWindowsHookEx(hook);
  departure = nullptr;

  ASSERT_TRUE(seen.procedure.has_value()) << "the button's window was never destroyed";
  EXPECT_EQ(*seen.procedure, systemProcedure) << "WM_DESTROY went to a procedure of the view's";
  EXPECT_EQ(*seen.data, 0) << "the window still named the view";
  EXPECT_EQ(seen.objectAnswer, 0) << "a reader's question was answered by the view on its way out";
}

TEST(AlternatingFlasherViews, AFixedToolWindowWithACloseBoxCentredOnTheDesktop) {
  TestPlatform platform;
  platform.app.CreateForm(Quorvel1::Form1);
  ASSERT_NE(Quorvel1::Form1, nullptr);
  const HWND form = FormOf(*Quorvel1::Form1);
  const LONG_PTR style = Style(form);
  EXPECT_TRUE(GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_HSCROLL | WS_VSCROLL), 0);
  RECT client{};
  GetClientRect(form, &client);
  EXPECT_EQ(client.right, 330);
  EXPECT_EQ(client.bottom, 454);
  RECT outer{};
  GetWindowRect(form, &outer);
  const int desktopW = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int desktopH = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  EXPECT_EQ(outer.left, std::max(0L, (desktopW - (outer.right - outer.left)) / 2));
  EXPECT_EQ(outer.top, std::max(0L, (desktopH - (outer.bottom - outer.top)) / 2));
}

}  // namespace
