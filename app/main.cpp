/*
 * Parses the command line, then runs the program or exits early with the parser's status.
 */
#include "app/Options.h"
#include "app/Program.h"

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseOptions(argc, argv);
  if (!parsed.options) return parsed.exitStatus;
  return app::RunProgram(*parsed.options);
}
