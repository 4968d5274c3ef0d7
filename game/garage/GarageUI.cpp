#include "garage/GarageUI.h"

#include "app/SLS.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "garage/Garage.h"
#include "toolkit/Format.h"
#include "toolkit/Taptic.h"

ENGINE_REGISTER_COMPONENT(GarageUI)

void GarageUI::Describe(engine::Fields& f) {
    BaseCanvasGroupUI::Describe(f);
    f("coinsText", coinsText)("coinsFormat", coinsFormat)("rowTemplate", rowTemplate)("rows", rows);
    f("closeButton", closeButton)("openButton", openButton);
    f.Operation("Refresh", &GarageUI::Refresh);
}

void GarageUI::Init() {
    BaseCanvasGroupUI::Init();
    if (engine::Button* close = closeButton.Get()) close->onClick.Add(this, &GarageUI::OnCloseClicked);
    if (engine::Button* open = openButton.Get()) open->onClick.Add(this, &GarageUI::OnOpenClicked);
    if (SaveLoadData* data = SLS::Data()) {
        data->Game.Coins.OnValueChanged.Add(this, &GarageUI::OnCoins);
        subscribed_ = true;
    }
    BuildRows();
    Refresh();
}

void GarageUI::OnDestroy() {
    if (!subscribed_) return;
    if (SaveLoadData* data = SLS::Data()) data->Game.Coins.OnValueChanged.Remove(this, &GarageUI::OnCoins);
}

void GarageUI::BuildRows() {
    Garage* garage = Garage::Instance();
    engine::RectTransform* parent = rows.Get();
    if (!garage || !parent || !rowTemplate) return;
    for (const GarageUpgrade& upgrade : garage->upgrades) {
        engine::SceneObject* copy = world().Instantiate(rowTemplate->gameObject(), &parent->transform());
        GarageRowUI* row = copy ? copy->GetComponent<GarageRowUI>() : nullptr;
        if (!row) continue;
        made.push_back(row);
        row->upgradeId = upgrade.id;
        row->owner = this;
        if (engine::Button* buy = row->buyButton.Get()) buy->onClick.Add(row, &GarageRowUI::OnBuyClicked);
    }
}

void GarageUI::Show() {
    Refresh();
    BaseCanvasGroupUI::Show();
}

void GarageUI::Buy(const std::string& upgradeId) {
    Garage* garage = Garage::Instance();
    if (garage && garage->Buy(upgradeId)) Taptic::Selection();
    Refresh();
}

void GarageUI::Refresh() {
    SaveLoadData* data = SLS::Data();
    const int coins = data ? data->Game.Coins.Value() : 0;
    Format::SetText(coinsText.Get(), coinsFormat, {coins});
    Garage* garage = Garage::Instance();
    if (!garage) return;
    for (size_t i = 0; i < made.size() && i < garage->upgrades.size(); ++i) {
        if (GarageRowUI* row = made[i].Get()) {
            const GarageUpgrade& upgrade = garage->upgrades[i];
            row->Show(upgrade, garage->Rank(upgrade), coins);
        }
    }
}
