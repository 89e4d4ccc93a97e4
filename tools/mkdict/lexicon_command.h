// pelu-mkdict --lexicon FILE: builds the lexicon file (lexicon/schema.h)
// from WordNet, the reviewed common words and the word-frequency list.
#ifndef PELU_TOOLS_MKDICT_LEXICON_COMMAND_H_
#define PELU_TOOLS_MKDICT_LEXICON_COMMAND_H_

namespace pelu {

// argv[1] is "--lexicon"; returns the exit status (0 written, 1 not
// written, 2 bad arguments).
int LexiconCommand(int argc, char** argv);

}  // namespace pelu

#endif  // PELU_TOOLS_MKDICT_LEXICON_COMMAND_H_
