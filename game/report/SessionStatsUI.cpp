#include "report/SessionStatsUI.h"

#include <algorithm>

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/ScaleToFit.h"
#include "report/GameReport.h"
#include "report/SessionStats.h"
#include "toolkit/Format.h"
#include "weapons/ItemsUIDates.h"
#include "weapons/WeaponType.h"

ENGINE_REGISTER_COMPONENT(SessionStatsUI)

namespace {

engine::Sprite IconOf(const std::string& kind) {
    const GameC* game = GameC::Instance();
    const ItemsUIDates* data = game ? game->ItemsDataUI.Get() : nullptr;
    if (!data) return {};
    for (const WeaponKindRow& row : kWeaponKinds) {
        if (kind != row.name) continue;
        const ItemUIData* record = (*data)[row.kind];
        return record ? record->iconSprite : engine::Sprite{};
    }
    return {};
}

}  // namespace

void SessionStatsUI::Describe(engine::Fields& f) {
    f("frame", frame)("tallSize", tallSize)("wideSize", wideSize)("placements", placements);
    f("peakText", peakText)("levelText", levelText)("gemsText", gemsText)("pickupsText", pickupsText);
    f("numberFormat", numberFormat)("rows", rows)("rowTemplate", rowTemplate)("rowStep", rowStep).Range(0, 10000);
    f("maxRows", maxRows).Range(0, 64)("noDamageText", noDamageText)("chart", chart)("columnTemplate", columnTemplate);
    f("chartColumns", chartColumns).Range(1, 1000)("columnGap", columnGap).Range(0, 100);
    f("chartEndText", chartEndText)("chartEndFormat", chartEndFormat)("chartTopText", chartTopText);
    f("chartTopFormat", chartTopFormat);
}

void SessionStatsUI::Start() {
    if (GameC* game = GameC::Instance()) game->OnLevelEnd.Add(this, &SessionStatsUI::OnLevelEnd);
}

void SessionStatsUI::OnDestroy() {
    if (GameC* game = GameC::InstanceIfAny()) game->OnLevelEnd.Remove(this, &SessionStatsUI::OnLevelEnd);
}

// The reporter writes the run's record in the same level end: it is read once the frame's handlers have run.
void SessionStatsUI::OnLevelEnd(bool win) {
    (void)win;
    pending_ = true;
}

void SessionStatsUI::LateUpdate() {
    Arrange();
    if (!pending_) return;
    pending_ = false;
    const GameReport& report = GameReport::Instance();
    if (!report.runs.empty()) ShowRun(report.runs.back());
}

void SessionStatsUI::Arrange() {
    engine::RectTransform* own = frame.Get();
    if (!own) return;
    const engine::Transform* parent = own->transform().parent();
    const engine::RectTransform* room = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    const engine::ScaleToFit* fit = own->GetComponent<engine::ScaleToFit>();
    if (!room || !fit || room->size().x <= 0 || room->size().y <= 0) return;
    const bool useWide = fit->ScaleFor(wideSize, room->size()) > fit->ScaleFor(tallSize, room->size());
    if (arranged_ && useWide == wide) return;
    arranged_ = true;
    wide = useWide;
    own->SetSizeDelta(wide ? wideSize : tallSize);
    for (const StatsPlacement& place : placements) {
        if (engine::RectTransform* target = place.target.Get()) target->SetAnchoredPosition(wide ? place.wide : place.tall);
    }
}

void SessionStatsUI::ShowRun(const RunRecord& run) {
    Format::SetText(peakText.Get(), numberFormat, {run.peakLiveEnemies});
    Format::SetText(levelText.Get(), numberFormat, {run.playerLevel});
    Format::SetText(gemsText.Get(), numberFormat, {SessionStats::GemsTaken(run)});
    Format::SetText(pickupsText.Get(), numberFormat, {SessionStats::PickupsTaken(run)});

    const std::vector<SessionStats::DamageRow> damage =
        SessionStats::DamageRows(run, static_cast<size_t>(std::max(0, maxRows)));
    if (engine::RectTransform* column = rows.Get(); column && rowTemplate) {
        while (madeRows_.size() < damage.size()) {
            engine::SceneObject* copy = world().Instantiate(rowTemplate->gameObject(), &column->transform());
            StatsDamageRowUI* row = copy ? copy->GetComponent<StatsDamageRowUI>() : nullptr;
            if (!row) break;
            madeRows_.push_back(row);
        }
        for (size_t i = 0; i < madeRows_.size(); ++i) {
            StatsDamageRowUI* row = madeRows_[i].Get();
            if (!row) continue;
            const bool shown = i < damage.size();
            row->gameObject().SetActive(shown);
            if (!shown) continue;
            if (auto* rect = row->GetComponent<engine::RectTransform>()) {
                rect->anchorMin = {0, 1};
                rect->anchorMax = {1, 1};
                rect->pivot = {0.5f, 1};
                rect->SetAnchoredPosition({0, -rowStep * static_cast<float>(i)});
            }
            row->Show(damage[i], IconOf(damage[i].kind));
        }
    }
    if (engine::TextLabel* none = noDamageText.Get()) none->gameObject().SetActive(damage.empty());

    const std::vector<int> alive = SessionStats::AliveColumns(run.timeline, static_cast<size_t>(chartColumns));
    int top = 1;
    for (int count : alive) top = std::max(top, count);
    if (engine::RectTransform* area = chart.Get(); area && columnTemplate) {
        while (madeColumns_.size() < alive.size()) {
            engine::SceneObject* copy = world().Instantiate(columnTemplate->gameObject(), &area->transform());
            auto* rect = copy ? copy->GetComponent<engine::RectTransform>() : nullptr;
            if (!rect) break;
            madeColumns_.push_back(rect);
        }
        const float n = static_cast<float>(std::max<size_t>(1, alive.size()));
        for (size_t i = 0; i < madeColumns_.size(); ++i) {
            engine::RectTransform* rect = madeColumns_[i].Get();
            if (!rect) continue;
            const bool shown = i < alive.size() && alive[i] > 0;
            rect->gameObject().SetActive(shown);
            if (!shown) continue;
            const float x = static_cast<float>(i);
            rect->anchorMin = {x / n, 0};
            rect->anchorMax = {(x + 1) / n, static_cast<float>(alive[i]) / static_cast<float>(top)};
            rect->pivot = {0.5f, 0.5f};
            rect->SetSizeDelta({-columnGap, 0});
            rect->SetAnchoredPosition({0, 0});
        }
    }
    Format::SetText(chartEndText.Get(), chartEndFormat, {run.timeSurvived / 60, run.timeSurvived % 60});
    Format::SetText(chartTopText.Get(), chartTopFormat, {top});
}
