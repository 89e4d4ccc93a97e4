// For the tests of the command-line tools: runs the built pelu-query as a
// script would, and writes test dictionaries where it can read them.
#ifndef PELU_TESTSUPPORT_QUERY_TOOL_H_
#define PELU_TESTSUPPORT_QUERY_TOOL_H_

#include <string>

#include "testsupport/dict_builder.h"

namespace pelu {

// $PELU_BUILD_DIR/tools/pelu-query (the current directory when unset).
std::string QueryToolPath();
// $PELU_BUILD_DIR/tools/pelu-mkdict, and the program itself, $PELU_BUILD_DIR/pelu.
std::string MkdictToolPath();
std::string ProgramPath();

struct ToolOutput {
  std::string out;  // standard output
  int status;       // the exit status, -1 when it did not exit
};

// Runs pelu-query with a shell command line tail: its arguments and any
// redirections ("scan --data f cat 2>&1").
ToolOutput RunQueryTool(const std::string& args);
// The same for any program given by its path.
ToolOutput RunProgram(const std::string& path, const std::string& args);

// The built file of d in a new temporary file; returns its path, which the
// caller removes.
std::string WriteTempDictFile(const TestDictionary& d);

}  // namespace pelu

#endif  // PELU_TESTSUPPORT_QUERY_TOOL_H_
