/*
 * Parses the command line and runs the app, unless parsing already yields an exit code.
 */
#include "app/App.h"
#include "app/AppOptions.h"
#include "engine/platform/EntryPoint.h"

int main(int argc, char** argv) {
  App::AppOptions options;
  if (auto code = App::ParseOptions(argc, argv, options)) return *code;
  return App::Run(options);
}
