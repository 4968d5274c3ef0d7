#pragma once
// The run's statistics on the session-end screen, read from the run reporter's record of the run that just ended:
// enemies' peak, level reached, gems and other pickups taken, one bar per weapon that dealt damage (icon, grade,
// share) and a small chart of enemies alive over the run from the reporter's per-second timeline.
//
// It also lays the screen out for the window: a tall arrangement (everything in one column) or a wide one (the
// reward on the left, the statistics and the button on the right), whichever the frame's ScaleToFit shows larger
// in the room it has. Each arrangement is the frame's size and a position per panel, all in data.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "report/StatsDamageRowUI.h"

struct RunRecord;

// Where one panel of the screen sits in each arrangement (anchored positions in the frame).
struct StatsPlacement {
    engine::Ref<engine::RectTransform> target;
    engine::Vector2 tall{0, 0};
    engine::Vector2 wide{0, 0};

    void Describe(engine::Fields& f) { f("target", target)("tall", tall)("wide", wide); }
};

class SessionStatsUI : public engine::Component {
    ENGINE_COMPONENT(SessionStatsUI)
public:
    engine::Ref<engine::RectTransform> frame;         // the screen's frame, with a ScaleToFit
    engine::Vector2 tallSize{1080, 1920};             // the frame's size in the tall arrangement
    engine::Vector2 wideSize{1920, 1080};             // and in the wide one
    std::vector<StatsPlacement> placements;           // the panels moved between the two

    engine::Ref<engine::TextLabel> peakText;          // enemies alive at most at once
    engine::Ref<engine::TextLabel> levelText;         // the car's level at the end
    engine::Ref<engine::TextLabel> gemsText;          // experience gems taken
    engine::Ref<engine::TextLabel> pickupsText;       // other pickups taken
    std::string numberFormat = "{0}";

    engine::Ref<engine::RectTransform> rows;          // the damage rows' column
    engine::Ref<StatsDamageRowUI> rowTemplate;        // one row, copied as needed
    float rowStep = 56;                               // canvas units from one row to the next
    int maxRows = 6;                                  // rows shown at most (the most a car carries)
    engine::Ref<engine::TextLabel> noDamageText;      // shown instead of rows when no weapon dealt damage

    engine::Ref<engine::RectTransform> chart;         // the chart's area
    engine::Ref<engine::RectTransform> columnTemplate;// one column, copied as needed
    int chartColumns = 60;                            // columns at most
    float columnGap = 2;                              // canvas units between columns
    engine::Ref<engine::TextLabel> chartEndText;      // the run's length under the chart's right end
    std::string chartEndFormat = "{0:00}:{1:00}";
    engine::Ref<engine::TextLabel> chartTopText;      // the most alive, at the chart's top
    std::string chartTopFormat = "{0}";

    bool wide = false;  // the arrangement in use (run time only)

    void Describe(engine::Fields& f) override;

    // Fills every panel from `run`.
    void ShowRun(const RunRecord& run);
    // Picks and applies the arrangement for the frame's room as of the last layout.
    void Arrange();

protected:
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnLevelEnd(bool win);

    std::vector<engine::Ref<StatsDamageRowUI>> madeRows_;
    std::vector<engine::Ref<engine::RectTransform>> madeColumns_;
    bool pending_ = false;      // a run ended: show its record once the reporter has written it
    bool arranged_ = false;
};
