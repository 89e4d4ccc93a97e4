// How many clients the open-file limit lets the server hold at once.
#ifndef PELU_DICTSERVER_DESCRIPTOR_LIMITS_H_
#define PELU_DICTSERVER_DESCRIPTOR_LIMITS_H_

#include <string>

namespace pelu {

// Raises the soft limit on open files as far as maxClients needs (the hard
// limit at most) and returns maxClients, or fewer when even then the
// descriptors would run out first; note then says why.
int FitClientsToDescriptors(int maxClients, std::string& note);
// The clients limit descriptors allow with inUse already open: each client
// takes one, and a spare lets a newcomer past the cap be told it is busy.
int ClientsWithinDescriptors(int maxClients, long limit, int inUse);

}  // namespace pelu

#endif  // PELU_DICTSERVER_DESCRIPTOR_LIMITS_H_
