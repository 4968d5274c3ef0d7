#include "garage/GarageRowUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Strings.h"
#include "garage/GarageUI.h"
#include "garage/GarageUpgrade.h"
#include "toolkit/Format.h"

ENGINE_REGISTER_COMPONENT(GarageRowUI)

void GarageRowUI::Describe(engine::Fields& f) {
    f("icon", icon)("nameText", nameText)("descriptionText", descriptionText)("rankText", rankText);
    f("rankFormat", rankFormat)("buyButton", buyButton)("priceText", priceText)("priceFormat", priceFormat);
    f("maxedText", maxedText)("maxedDescription", maxedDescription);
}

void GarageRowUI::Show(const GarageUpgrade& upgrade, int rank, int coins) {
    upgradeId = upgrade.id;
    if (engine::Image* image = icon.Get()) image->sprite = upgrade.icon;
    if (engine::TextLabel* name = nameText.Get()) name->SetText(engine::Strings::View(upgrade.name));
    const bool maxed = rank >= upgrade.MaxRank();
    if (maxed) {
        if (engine::TextLabel* label = descriptionText.Get()) label->SetText(engine::Strings::View(maxedDescription));
    } else {
        Format::SetText(descriptionText.Get(), upgrade.description, {upgrade.Shown(rank + 1), upgrade.Shown(rank)});
    }
    Format::SetText(rankText.Get(), rankFormat, {rank, upgrade.MaxRank()});
    const int price = upgrade.PriceAfter(rank);
    if (maxed) {
        if (engine::TextLabel* label = priceText.Get()) label->SetText(engine::Strings::View(maxedText));
    } else {
        Format::SetText(priceText.Get(), priceFormat, {price});
    }
    if (engine::Button* button = buyButton.Get()) button->interactable = !maxed && coins >= price;
}

void GarageRowUI::OnBuyClicked() {
    if (GarageUI* screen = owner.Get()) screen->Buy(upgradeId);
}
