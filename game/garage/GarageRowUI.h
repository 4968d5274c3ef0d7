#pragma once
// One row of the garage screen: an upgrade's icon, name, what it does now and at its next rank, its rank of its
// ranks, and the button that buys the next rank at its price (greyed out when the balance is short, gone at the
// top rank).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

struct GarageUpgrade;
class GarageUI;

class GarageRowUI : public engine::Component {
    ENGINE_COMPONENT(GarageRowUI)
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::TextLabel> nameText;
    engine::Ref<engine::TextLabel> descriptionText;
    engine::Ref<engine::TextLabel> rankText;
    std::string rankFormat = "{0}/{1}";       // {0} bought rank, {1} ranks
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::TextLabel> priceText;
    std::string priceFormat = "{0}";          // {0} the next rank's price
    std::string maxedText = "MAX";            // on the button at the top rank (a string id or the text)
    std::string maxedDescription = "Fully upgraded";  // instead of the description at the top rank (id or text)

    std::string upgradeId;        // the upgrade shown (run time only)
    engine::Ref<GarageUI> owner;  // the screen that buys (run time only)

    void Describe(engine::Fields& f) override;

    // Shows `upgrade` at `rank` with `coins` to spend.
    void Show(const GarageUpgrade& upgrade, int rank, int coins);
    // The buy button's handler: the screen buys this row's upgrade.
    void OnBuyClicked();
};
