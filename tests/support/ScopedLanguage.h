// The process-wide language for one test or scope, restored after it, so tests run in one
// program never see a language an earlier test left behind.
#pragma once
#include "model/Language.h"

namespace dalvo::test {

class ScopedLanguage {
 public:
  explicit ScopedLanguage(int lang) : saved_(langId()) { setLangId(lang); }
  ~ScopedLanguage() { setLangId(saved_); }
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

 private:
  int saved_;
};

}  // namespace dalvo::test
