#pragma once

#include <windows.h>

#include <cstdint>
#include <new>
#include <string>

#include "zuveza/error.h"

namespace zuv::com {

// Source of failures the object model did not raise itself (out of memory in the adapter).
inline constexpr char kComSource[] = "ZuvezaVovozev";

// The HRESULT a client decodes back to `number`: the component's own numbers are failure codes
// as they stand; runtime numbers travel with the control facility (53 -> 0x800A0035).
HRESULT HResultOf(int32_t number);

// Makes `error` the client's error information (SetErrorInfo) and the failure that Invoke turns
// into its EXCEPINFO; returns the HRESULT of its number.
HRESULT FailToClient(const Error& error, REFIID iid) noexcept;

// Invoke's side of FailToClient: the failure of the call just made, if any; cleared on read.
void ClearPendingFailure() noexcept;
bool TakePendingFailure(EXCEPINFO* info) noexcept;

// A null out- or by-reference pointer from the client: the member answers E_POINTER.
struct NullPointerArgument {};

template <class T>
T* Required(T* pointer) {
  if (pointer == nullptr) throw NullPointerArgument{};
  return pointer;
}

// Runs one interface member: a failure of the body becomes the member's HRESULT with its error
// information; nothing escapes to the client as an exception.
template <class Body>
HRESULT Guarded(REFIID iid, Body&& body) noexcept {
  try {
    body();
    return S_OK;
  } catch (const NullPointerArgument&) {
    return E_POINTER;
  } catch (const Error& error) {
    return FailToClient(error, iid);
  } catch (const std::bad_alloc&) {
    return FailToClient(Error(errOutOfMemory, kComSource, RuntimeDescription(errOutOfMemory)), iid);
  } catch (...) {
    return FailToClient(Error(errUnknown, kComSource, ErrorText(errUnknown)), iid);
  }
}

}  // namespace zuv::com
