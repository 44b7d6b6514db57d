#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "zuvbasic/value.h"

namespace zuv::basic {

// An object that exposes members by name to macro code (extension objects).
class Dispatch {
 public:
  virtual ~Dispatch() = default;
  // Whether `name` (compared without regard to letter case) is a member.
  virtual bool HasMember(std::string_view name) const = 0;
  // Calls a method or reads a property; arguments arrive by reference and may be written back.
  // Throws RuntimeError (438 for an unknown member, 450 for a wrong argument count ...).
  virtual Value Invoke(std::string_view name, std::span<Value> args) = 0;
  // Writes a property.
  virtual void PutProperty(std::string_view name, std::span<Value> args, const Value& value) = 0;

  // What TypeName answers for the object.
  virtual std::string_view ClassName() const { return "Object"; }
  // The member that `obj(args)` calls; empty when there is none (438).
  virtual std::string_view DefaultMember() const { return {}; }
  // Where the argument named `argument` (in lower case) of `member` goes, from 0; -1 when
  // there is none (448).
  virtual int ArgumentPosition([[maybe_unused]] std::string_view member,
                               [[maybe_unused]] std::string_view argument) const {
    return -1;
  }
  // What For Each visits, in order, as a one-dimensional array; null when the object cannot be
  // enumerated (438).
  virtual std::shared_ptr<ValueArray> Elements() { return nullptr; }
};

// What the engine asks of its host: where Debug.Print and MsgBox go.
class Host {
 public:
  virtual ~Host() = default;
  // One finished Debug.Print line, without its line break.
  virtual void DebugPrint(std::string_view line) = 0;
  // A message box; returns the button pressed (vbOK = 1 ...).
  virtual int MessageBox(std::string_view prompt, int buttons, std::string_view title) = 0;
};

// Told once per outermost call, on the running thread, when the run first reaches a loop
// back-edge or a call: a run that never does is over too soon to need watching from outside.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  virtual void RunGoesOn() = 0;
};

}  // namespace zuv::basic
