#pragma once
// Lets a record's VisitFields report a content error about one of its own
// fields (an unknown method name, a value out of range) while it is being
// loaded. Visitors that do not load content ignore the report.
//
//   void BoundCall::VisitFields(FieldVisitor& v) {
//     v.Field("method", method);
//     if (!method.empty() && !Known(method)) ReportFieldError(v, "method", "no such method");
//   }
#include <string>

#include "engine/core/Reflection.h"

namespace Engine {

// Implemented by visitors that read authoring data (the JSON reader).
class FieldErrorSink {
 public:
  virtual ~FieldErrorSink() = default;
  // `field` is a field name of the record being visited (null: the record itself).
  virtual void FieldError(const char* field, const std::string& message) = 0;
};

inline bool IsLoadingContent(FieldVisitor& v) { return dynamic_cast<FieldErrorSink*>(&v) != nullptr; }

inline void ReportFieldError(FieldVisitor& v, const char* field, const std::string& message) {
  if (auto* sink = dynamic_cast<FieldErrorSink*>(&v)) sink->FieldError(field, message);
}

}  // namespace Engine
