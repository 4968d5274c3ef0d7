#pragma once
// The garage screen, opened from the title screen: the coin balance and one row per upgrade of the garage, each
// with its buy button; the close button (and Escape, the pad's east button) goes back to the title. A purchase
// refreshes every row at once.

#include <string>
#include <vector>

#include "Korvane/UI/BaseCanvasGroupUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "garage/GarageRowUI.h"

class GarageUI : public Korvane::UI::BaseCanvasGroupUI {
    ENGINE_COMPONENT(GarageUI)
public:
    engine::Ref<engine::TextLabel> coinsText;  // the balance
    std::string coinsFormat = "{0}";           // {0} coins
    engine::Ref<GarageRowUI> rowTemplate;      // one row, copied per upgrade
    engine::Ref<engine::RectTransform> rows;   // where the rows go (a layout group lines them up)
    engine::Ref<engine::Button> closeButton;   // back to the title screen
    engine::Ref<engine::Button> openButton;    // the title screen's button that opens the garage

    std::vector<engine::Ref<GarageRowUI>> made;  // the rows, in the garage's order (run time only)

    void Describe(engine::Fields& f) override;

    void Show() override;
    // Buys the next rank of the row's upgrade (the rows' buttons call it).
    void Buy(const std::string& upgradeId);
    // Shows the balance and every row as the record holds them.
    void Refresh();

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void OnCoins(int) { Refresh(); }
    void OnCloseClicked() { Hide(); }
    void OnOpenClicked() { Show(); }
    void BuildRows();
    bool subscribed_ = false;
};
