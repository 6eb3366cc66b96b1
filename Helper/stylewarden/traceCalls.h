// traceCalls.h: what a traced call does on entry and on exit, and with
//   the text that the program writes through its tracer.
//
// Module Operations: enterCall opens a frame on the thread's stack of calls
//   and writes the starting record (text forms), leaveCall writes the
//   ending record or the complete JSON event, adds the call to the profile
//   when one is asked for, and closes the frame. Both are kept out of line,
//   so that a traced function's own frame holds only the tracer's pointer.
//   Records go into the thread's buffer; no lock is taken. Calls nested
//   deeper than STYLEWARDEN_TRACE_DEPTH make no record but still count in
//   the profile and name the sites of their allocations.
// Build Process: header only, included by tracer.h.
// Maintenance History: kept in version control.
// Language: C++11 and later   Platform: Linux   Application: Stylewarden

#ifndef STYLEWARDEN_TRACECALLS_H
#define STYLEWARDEN_TRACECALLS_H

#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "recordText.h"
#include "runtimeGuard.h"
#include "threadState.h"
#include "traceOutput.h"

namespace stylewarden {
namespace detail {

inline bool makesTextRecords(traceMode mode) {
  return mode == traceMode::held || mode == traceMode::text;
}

// The name's length is measured when a record first needs it.
const std::size_t unmeasured = ~static_cast<std::size_t>(0);

inline std::size_t nameLengthOf(callFrame& frame) {
  if (frame.nameLength == unmeasured)
    frame.nameLength = std::strlen(frame.name);
  return frame.nameLength;
}

inline void writeTextCallRecord(threadState& state, recordKind kind, callFrame& frame) {
  const recordHeads& heads = state.recordHeadsOf(frame.name, false);
  if (heads.firstLength != 0) {
    char* out = state.reserve(recordHeadRoom + 64);
    std::memcpy(out, kind == recordKind::starting ? heads.first : heads.second, recordHeadRoom);
    out += kind == recordKind::starting ? heads.firstLength : heads.secondLength;
    return state.commit(
        writeRecordTime(out, state.clock.wallMilliseconds(), state.currentSecond, state.mark, state.markLength));
  }
  const std::size_t room = nameLengthOf(frame) + 96;
  if (room > recordBufferSize / 2) {
    char* const text = static_cast<char*>(std::malloc(room));
    if (text == nullptr)
      return;
    const char* const end = writeTextRecord(text, kind, frame.name, frame.nameLength,
                                            state.clock.wallMilliseconds(), state.currentSecond, state.mark,
                                            state.markLength);
    writeLargeRecord(state, text, static_cast<std::size_t>(end - text));
    return std::free(text);
  }
  char* const out = state.reserve(room);
  state.commit(writeTextRecord(out, kind, frame.name, frame.nameLength, state.clock.wallMilliseconds(),
                               state.currentSecond, state.mark, state.markLength));
}

inline void writeCallEvent(threadState& state, callFrame& frame, long long duration) {
  const recordHeads& heads = state.recordHeadsOf(frame.name, true);
  if (heads.firstLength != 0) {
    char* out = state.reserve(recordHeadRoom + 192);
    std::memcpy(out, heads.first, recordHeadRoom);
    out = writeTimestamp(out + heads.firstLength, state.lastTimestamp, frame.startedAt);
    return state.commit(writeEventEnd(out, 'X', duration, state.tail, state.tailLength));
  }
  const std::size_t room = recordRoom(nameLengthOf(frame));
  if (room > recordBufferSize / 2) {
    char* const text = static_cast<char*>(std::malloc(room));
    if (text == nullptr)
      return;
    const char* const end =
        writeEvent(text, frame.name, frame.nameLength, 'X', frame.startedAt, duration, state.tail, state.tailLength);
    writeLargeRecord(state, text, static_cast<std::size_t>(end - text));
    return std::free(text);
  }
  char* const out = state.reserve(room);
  state.commit(
      writeEvent(out, frame.name, frame.nameLength, 'X', frame.startedAt, duration, state.tail, state.tailLength));
}

inline void startProfile(threadState& state, callFrame& frame) {
  functionRecord* const function = state.tables.function(frame.name);
  frame.function = function;
  if (function == nullptr)
    return;
  bump(function->calls, 1LL);
  ++function->active;
}

// Self time leaves out the traced calls inside; total time counts a call
// only when no other call of the same function is open below it.
inline void endProfile(threadState& state, callFrame& frame, long long duration) {
  functionRecord& function = *frame.function;
  bump(function.selfTime, duration - frame.childTime);
  if (--function.active == 0)
    bump(function.totalTime, duration);
  if (frame.index == 0)
    return;
  callFrame* const caller = state.frameAt(frame.index - 1);
  if (caller->closed == 0)
    caller->childTime += duration;
}

// The frame of a new traced call, or null: inside the runtime's own work,
// or when no frame can be had.
__attribute__((noinline)) inline callFrame* enterCall(const char* name) {
  threadState& state = currentThread();
  if (state.runtimeDepth != 0)
    return nullptr;
  callFrame* const frame = state.push();
  if (frame == nullptr)
    return nullptr;
  ++state.runtimeDepth;
  const traceOutput& output = *state.output;
  const traceMode mode = loadRelaxed(output.mode);
  const bool recorded = ++state.programDepth <= output.depthLimit && mode != traceMode::none;
  storeRelaxed(frame->name, name);
  frame->nameLength = unmeasured;
  storeRelaxed(frame->startedAt, state.clock.now());
  storeRelaxed(frame->recorded, static_cast<unsigned char>(recorded));
  storeRelaxed(frame->runtimeOwn, static_cast<unsigned char>(0));
  if (output.profiling)
    startProfile(state, *frame);
  state.publish(*frame);
  if (recorded && makesTextRecords(mode))
    writeTextCallRecord(state, recordKind::starting, *frame);
  --state.runtimeDepth;
  return frame;
}

// The report's own call: always recorded in the text forms, no call of the
// program (no depth, no profile); its JSON event is written when the trace
// ends.
inline callFrame* enterRuntimeCall(const char* name) {
  threadState& state = currentThread();
  callFrame* const frame = state.push();
  if (frame == nullptr)
    return nullptr;
  runtimeGuard guard;
  traceOutput& output = *state.output;
  storeRelaxed(frame->name, name);
  frame->nameLength = unmeasured;
  storeRelaxed(frame->startedAt, state.clock.now());
  storeRelaxed(frame->recorded, static_cast<unsigned char>(1));
  storeRelaxed(frame->runtimeOwn, static_cast<unsigned char>(1));
  output.outermostStart = frame->startedAt;
  std::memcpy(output.outermostTail, state.tail, state.tailLength);
  output.outermostTailLength = state.tailLength;
  state.publish(*frame);
  if (makesTextRecords(loadRelaxed(output.mode)))
    writeTextCallRecord(state, recordKind::starting, *frame);
  return frame;
}

__attribute__((noinline)) inline void leaveCall(callFrame* frame) {
  if (frame == nullptr)
    return;
  threadState& state = *frame->owner;
  ++state.runtimeDepth;
  const long long duration = state.clock.now() - frame->startedAt;
  const traceMode mode = loadRelaxed(state.output->mode);
  if (frame->recorded != 0 && makesTextRecords(mode))
    writeTextCallRecord(state, recordKind::ending, *frame);
  else if (frame->recorded != 0 && mode == traceMode::json && frame->runtimeOwn == 0)
    writeCallEvent(state, *frame, duration);
  if (frame->function != nullptr)
    endProfile(state, *frame, duration);
  if (frame->runtimeOwn == 0)
    --state.programDepth;
  delete frame->pieces;
  state.pop(*frame);
  --state.runtimeDepth;
}

// Text written through a tracer: in place among the text records, an
// instant event in a JSON trace.
inline void writePiece(const callFrame& frame, const std::string& text) {
  threadState& state = *frame.owner;
  const traceMode mode = loadRelaxed(state.output->mode);
  if (frame.recorded == 0 || mode == traceMode::none || text.empty())
    return;
  const std::size_t room = mode == traceMode::json ? recordRoom(text.size()) : text.size();
  char* const large = room > recordBufferSize / 2 ? static_cast<char*>(std::malloc(room)) : nullptr;
  char* const out = large != nullptr ? large : state.reserve(room);
  if (room > recordBufferSize / 2 && large == nullptr)
    return;
  const char* const end = mode == traceMode::json
                              ? writeEvent(out, text.data(), text.size(), 'i', state.clock.now(), 0, state.tail,
                                           state.tailLength)
                              : copyText(out, text.data(), text.size());
  if (large == nullptr)
    return state.commit(end);
  writeLargeRecord(state, large, static_cast<std::size_t>(end - large));
  std::free(large);
}

// A name made at run time, copied once: the copy lives as long as the
// program, so frames and tables may keep its pointer.
inline const char* keptName(const std::string& name) {
  runtimeGuard guard;
  traceOutput& output = traceOutput::get();
  output.lock(currentThread().number);
  const char* kept = "?";
  try {
    kept = output.keptNames->insert(name).first->c_str();
  } catch (const std::exception&) {
    kept = "?";
  }
  output.unlock();
  return kept;
}

}  // namespace detail
}  // namespace stylewarden

#endif
