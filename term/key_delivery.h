// Plays key events into the PC model as a keyboard would: make and break
// codes, one by one, through the keyboard interrupt (vector 09h).
#ifndef PELU_TERM_KEY_DELIVERY_H_
#define PELU_TERM_KEY_DELIVERY_H_

#include "pc/machine.h"
#include "term/key_reader.h"

namespace pelu::term {

// A kTap makes the model's Shift, Ctrl and Alt what the key wants (pressing
// the left ones that are missing, lifting held ones it does not want), sends
// the key's make and break codes, then puts the modifiers back as they were:
// so a capital letter typed on a terminal that does not report Shift comes
// as Shift down, the letter, Shift up.  kPress and kRelease send the make or
// the break code alone.  Other kinds are not keys and send nothing.
void DeliverKey(pc::Machine& machine, const KeyEvent& event);

}  // namespace pelu::term

#endif  // PELU_TERM_KEY_DELIVERY_H_
