// Storage of the process-wide language index.
#include "model/Language.h"

namespace dalvo {
namespace {
std::atomic<int> g_langId{LangRussian};
}
int langId() { return g_langId.load(std::memory_order_relaxed); }
void setLangId(int id) { g_langId.store(id == LangEnglish ? LangEnglish : LangRussian, std::memory_order_relaxed); }
}  // namespace dalvo
