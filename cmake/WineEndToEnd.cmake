# The programs end to end under Wine (tests/wine_e2e): Linux test programs that drive the cross-built
# .exe files on the tier's X screen, so they are built by the host's compiler as a project of
# their own, then run in the `windows` tier with the Wine server and Xvfb its fixture starts.
include(ExternalProject)

set(wine_e2e_binary ${CMAKE_BINARY_DIR}/wine_e2e)
# The host's compilers: the cross toolchain is this tree's only.
ExternalProject_Add(wine_e2e
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tests/wine_e2e
  BINARY_DIR ${wine_e2e_binary}
  CMAKE_ARGS
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DQUORVEL_SOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DQUORVEL3_EXE=$<TARGET_FILE:Quorvel3>
    -DQUORVEL_EXE=$<TARGET_FILE:Quorvel>
    -DWINE_PREFIX=${CMAKE_BINARY_DIR}/wine-prefix
    -DSTART_WITH_EXE=$<TARGET_FILE:start_with>
    -DTIMER_REFUSAL_DLL=$<TARGET_FILE:timer_refusal>
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  DEPENDS Quorvel3 Quorvel start_with timer_refusal)

# One test per case, named as GoogleTest names it; the list is the test file's.
set(wine_e2e_cases
  Programs/EachProgram.OpensItsFormWithTheBlackLampAndEndsWithZeroWhenClosed/RandomFlasher
  Programs/EachProgram.OpensItsFormWithTheBlackLampAndEndsWithZeroWhenClosed/AlternatingFlasher
  AlternatingFlasher.OpensCentredOnTheDesktop
  Presses/RunPress.StartsTheCycle/RandomFlasherClick
  Presses/RunPress.StartsTheCycle/RandomFlasherSpace
  Presses/RunPress.StartsTheCycle/RandomFlasherEnter
  Presses/RunPress.StartsTheCycle/AlternatingFlasherClick
  Presses/RunPress.StartsTheCycle/AlternatingFlasherSpace
  Presses/RunPress.StartsTheCycle/AlternatingFlasherEnter
  AlternatingFlasher.RunAgainChangesNothing
  Launcher/StartedWith.MaxFillsTheScreenAndMinWaitsForRestore/RandomFlasherMax
  Launcher/StartedWith.MaxFillsTheScreenAndMinWaitsForRestore/RandomFlasherMin
  Launcher/StartedWith.MaxFillsTheScreenAndMinWaitsForRestore/AlternatingFlasherMax
  Launcher/StartedWith.MaxFillsTheScreenAndMinWaitsForRestore/AlternatingFlasherMin
  RandomFlasher.TitleComesFromAnOddExecutableName
  RandomFlasher.MinimiseHidesTheFormAndAfterRestoreSpacePressesRun
  AlternatingFlasher.TheLampGoesOnAlternatingWhileAnErrorBoxIsUp
  Dpi/AtPixelsPerInch.TheLayoutGrowsWithTheTextHeight/120
  Dpi/AtPixelsPerInch.TheLayoutGrowsWithTheTextHeight/144
  Loops/UnderModalLoop.TheLampGoesOnChanging/AlternatingCaptionHeld
  Loops/UnderModalLoop.TheLampGoesOnChanging/RandomCaptionHeld
  Loops/UnderModalLoop.TheLampGoesOnChanging/RandomFrameSized
  Loops/UnderModalLoop.TheLampGoesOnChanging/RandomScrollThumbHeld
  Loops/UnderModalLoop.TheLampGoesOnChanging/AlternatingSystemMenu
  Loops/UnderModalLoop.TheLampGoesOnChanging/RandomSystemMenu
)
foreach(case IN LISTS wine_e2e_cases)
  add_test(NAME windows.e2e.${case}
    COMMAND ${wine_e2e_binary}/wine_e2e_tests --gtest_filter=${case})
  # They share the tier's one screen, so they run one at a time. A name that matches no test
  # would run nothing and pass: exactly one must have run and passed.
  set_tests_properties(windows.e2e.${case} PROPERTIES
    PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] 1 test\\."
    LABELS windows FIXTURES_REQUIRED wine_server RESOURCE_LOCK wine_screen TIMEOUT 240)
endforeach()
