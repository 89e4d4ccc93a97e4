/*
 * Keeps the vectors in the machine's memory and the C++ handlers in a table keyed by far address,
 * and joins the two when an interrupt is called. Interrupt reads the vector afresh each time, so a
 * SetVector takes effect at the next call, and CallHandler lets a hook reach the address it
 * replaced.
 */
#include "pc/interrupts.h"

namespace pelu::pc {

FarPtr GetVector(const Machine& machine, uint8_t vector) {
  // Four bytes per vector: 21h is at 0000:0084, and the last, FFh, at 0000:03FC.
  return machine.memory.ReadFar(0, static_cast<uint16_t>(vector * 4));
}

void SetVector(Machine& machine, uint8_t vector, FarPtr handler) {
  machine.memory.WriteFar(0, static_cast<uint16_t>(vector * 4), handler);
}

bool RegisterHandler(Machine& machine, FarPtr address, InterruptHandler handler, void* context,
                     const char* name) {
  for (int i = 0; i < machine.handlerCount; ++i) {
    if (machine.handlers[i].address == address) {
      machine.handlers[i] = HandlerEntry{address, handler, context, name};
      return true;
    }
  }
  if (machine.handlerCount == kMaxHandlers) return false;
  machine.handlers[machine.handlerCount++] = HandlerEntry{address, handler, context, name};
  return true;
}

const HandlerEntry* FindHandler(const Machine& machine, FarPtr address) {
  for (int i = 0; i < machine.handlerCount; ++i) {
    if (machine.handlers[i].address == address) return &machine.handlers[i];
  }
  return nullptr;
}

void Interrupt(Machine& machine, uint8_t vector, Registers& regs) {
  CallHandler(machine, GetVector(machine, vector), regs);
}

void CallHandler(Machine& machine, FarPtr address, Registers& regs) {
  const HandlerEntry* entry = FindHandler(machine, address);
  if (entry == nullptr || entry->handler == nullptr) {
    ++machine.unhandledCalls;
    return;
  }
  // Copied out: the handler may register another handler at its own address.
  const InterruptHandler handler = entry->handler;
  void* const context = entry->context;
  const bool caller_enabled = machine.cpu.interruptsEnabled;
  machine.cpu.interruptsEnabled = false;
  handler(machine, regs, context);
  // Undoes whatever the handler did to the flag, such as interrupt 16h turning it on to wait for a
  // key.
  machine.cpu.interruptsEnabled = caller_enabled;
}

}  // namespace pelu::pc
