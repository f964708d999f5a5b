#pragma once
// Lets a record's VisitFields check its own fields while it is being loaded
// from content (an unknown method name, a value out of range, an argument
// the method does not take) and report an error at one of them. Visitors
// that do not load content ignore the report.
//
//   void BoundCall::VisitFields(FieldVisitor& v) {
//     v.Field("method", method);
//     if (!method.empty() && !Known(method)) ReportFieldError(v, "method", "no such method");
//   }
#include <functional>
#include <string>

#include "engine/core/Reflection.h"

namespace Engine {

// Implemented by visitors that read authoring data (the JSON reader).
class FieldErrorSink {
 public:
  // Returns an error message, or "" when all is well.
  using LateCheck = std::function<std::string()>;

  virtual ~FieldErrorSink() = default;
  // `field` is a field name of the record being visited (null: the record itself).
  virtual void FieldError(const char* field, const std::string& message) = 0;
  // Whether the data gives `field` of the record being visited a value other than null.
  virtual bool GivesField(const char* field) = 0;
  // Runs `check` once every object reference of the file being loaded is
  // resolved (object references are paths until then); a message it returns
  // is an error at `field`. What `check` captures must live until the load
  // ends (the record's fields do).
  virtual void CheckAfterReferences(const char* field, LateCheck check) = 0;
};

inline bool IsLoadingContent(FieldVisitor& v) { return dynamic_cast<FieldErrorSink*>(&v) != nullptr; }

inline void ReportFieldError(FieldVisitor& v, const char* field, const std::string& message) {
  if (auto* sink = dynamic_cast<FieldErrorSink*>(&v)) sink->FieldError(field, message);
}

}  // namespace Engine
