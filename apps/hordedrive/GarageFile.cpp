#include "GarageFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/SaveLoadData.h"
#include "garage/Garage.h"

namespace {
bool Read(const std::string& file, nlohmann::json& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    out = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (out.is_discarded()) {
        error = file + ": not JSON";
        return false;
    }
    if (!out.is_object()) {
        error = file + ": expected an object of upgrade ids and ranks, {\"health\": 2, ...}";
        return false;
    }
    for (const auto& [id, rank] : out.items()) {
        if (!rank.is_number_integer() || rank.get<long long>() < 0 || rank.get<long long>() > 1000000) {
            error = file + ": /" + id + ": expected a whole number from 0";
            return false;
        }
    }
    return true;
}
}  // namespace

bool CheckGarageFile(const std::string& file, std::string& error) {
    nlohmann::json ranks;
    return Read(file, ranks, error);
}

bool ApplyGarageFile(const std::string& file, const Garage& garage, SaveLoadData& record, std::string& error) {
    nlohmann::json ranks;
    if (!Read(file, ranks, error)) return false;
    for (const auto& [id, rank] : ranks.items()) {
        const GarageUpgrade* upgrade = garage.Find(id);
        if (!upgrade) {
            error = file + ": /" + id + ": no such upgrade in the garage";
            return false;
        }
        const int r = rank.get<int>();
        if (r > upgrade->MaxRank()) {
            error = file + ": /" + id + ": " + std::to_string(r) + " is out of range (0 to " +
                    std::to_string(upgrade->MaxRank()) + ")";
            return false;
        }
    }
    for (const auto& [id, rank] : ranks.items()) record.Garage.Ranks[id].Load(rank.get<int>());
    return true;
}
