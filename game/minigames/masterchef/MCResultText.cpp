#include "game/minigames/masterchef/MCResultText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Colors.h"
#include "game/core/Utils.h"
#include "game/minigames/masterchef/MCResultSet.h"

namespace plateful {

namespace {

// "{0}" of the wrapper replaced by `text`, then a line break.
std::string Wrapped(const std::string& wrapperStart, const std::string& text, bool colored) {
  return wrapperStart + text + (colored ? "</color>" : "") + "\n";
}

}  // namespace

void MCResultText::InitComponents() {
  if (!paramText) paramText = Utils::GetChildComponentByName<engine::Text>(this, paramTextName, true);
  if (!valText) valText = Utils::GetChildComponentByName<engine::Text>(this, valTextName, true);
}

void MCResultText::Start() {
  Super::Start();
  InitComponents();
}

// Our text lays itself out when it is drawn, so the first frame needs no switching off and on
// to rebuild it; the frames are counted all the same.
void MCResultText::Update() { ++updateCnt; }

void MCResultText::Show(const MCResultSet& res, ValueFmt valueFmt, bool verdictColor) {
  InitComponents();
  std::string params, vals;
  for (const MCResultItem& item : res.resultItems) {
    const MCResultItem::Verdict verdict = item.GetVerdict();
    if (verdict == MCResultItem::Verdict::None) continue;
    std::string start;
    if (verdictColor) {
      start =
          "<color=" + std::string(verdict == MCResultItem::Verdict::Ok ? Colors::greenTextHtml : Colors::redTextHtml) +
          ">";
    }
    params += Wrapped(start, item.prettyParamName() + ":", verdictColor);
    const std::string value = valueFmt == ValueFmt::Percent ? std::to_string(item.percent) + "%" : item.prettyVerdict();
    vals += Wrapped(start, value, verdictColor);
  }
  if (engine::Text* p = paramText.get()) p->SetText(params);
  if (engine::Text* v = valText.get()) v->SetText(vals);
  gameObject()->SetActive(true);
}

void MCResultText::Hide() { gameObject()->SetActive(false); }

}  // namespace plateful
