/*
 * Starts the application, creates its form and returns Run's result as exit status.
 */
#include "Quorvel2.h"
#include "components/application.h"

int main(int, char** argv) {
  TApplication Application(argv[0]);
  Application.Initialize();
  Application.CreateForm(Quorvel2::Form1);
  return Application.Run();
}
