#pragma once
// LogMessage: a line of text that content can write to the log, e.g. from a
// button's click list (method "LogMessage.Write"), so scripts and testers can see
// that something happened.
#include <string>

#include "engine/core/Component.h"

namespace Engine {

class LogMessage : public Component {
 public:
  std::string text;

  // Writes `text` to the log as an information line.
  void Write();

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace Engine
