// Opening the data file a command reads, with the one message every command
// gives when it cannot.
#ifndef PELU_COMMANDS_OPEN_DATA_FILE_H_
#define PELU_COMMANDS_OPEN_DATA_FILE_H_

#include "dictfile/data_file.h"

namespace pelu {

// Opens path into file; when it cannot, says "pelu-query COMMAND: cannot
// open PATH: REASON" on standard error (the path shown safely) and returns
// false.
bool OpenDataFileFor(const char* command, const char* path, PosixDataFile& file);

}  // namespace pelu

#endif  // PELU_COMMANDS_OPEN_DATA_FILE_H_
