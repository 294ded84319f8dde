/*
 * Initializes the application, creates its form and returns Run's result.
 */
#include "Quorvel1.h"
#include "components/application.h"

int main(int, char** argv) {
  TApplication Application(argv[0]);
  Application.Initialize();
  Application.CreateForm(Quorvel1::Form1);
  return Application.Run();
}
