#include "report/SessionStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace SessionStats {

std::vector<DamageRow> DamageRows(const RunRecord& run, size_t maxRows) {
    std::vector<DamageRow> rows;
    double total = 0;
    for (const auto& [kind, damage] : run.damageByWeapon) {
        if (!(damage > 0) || !std::isfinite(damage)) continue;
        DamageRow row;
        row.kind = kind;
        row.damage = damage;
        for (const WeaponReport& carried : run.weapons) {
            if (carried.kind == kind) {
                row.grade = carried.grade;
                row.maxGrade = carried.maxGrade;
            }
        }
        total += damage;
        rows.push_back(std::move(row));
    }
    std::sort(rows.begin(), rows.end(), [](const DamageRow& a, const DamageRow& b) {
        return a.damage != b.damage ? a.damage > b.damage : a.kind < b.kind;
    });
    if (rows.size() > maxRows) rows.resize(maxRows);
    const double top = rows.empty() ? 0 : rows.front().damage;
    for (DamageRow& row : rows) {
        row.ofTop = static_cast<float>(row.damage / top);
        row.ofTotal = static_cast<float>(row.damage / total);
    }
    return rows;
}

std::vector<int> AliveColumns(const RunTimeline& timeline, size_t columns) {
    const size_t samples = timeline.samples.size();
    if (samples == 0 || columns == 0) return {};
    const size_t n = std::min(samples, columns);
    std::vector<int> out(n, 0);
    for (size_t i = 0; i < samples; ++i) {
        int alive = 0;
        for (int count : timeline.samples[i].alive) alive += std::max(0, count);
        // Sample i falls in column i * n / samples: every column gets at least one sample.
        int& column = out[i * n / samples];
        column = std::max(column, alive);
    }
    return out;
}

int PickupsTaken(const RunRecord& run) {
    int taken = 0;
    for (const auto& [kind, count] : run.pickups) {
        if (kind != "gem") taken += std::max(0, count);
    }
    return taken;
}

int GemsTaken(const RunRecord& run) {
    const auto gems = run.pickups.find("gem");
    return gems == run.pickups.end() ? 0 : std::max(0, gems->second);
}

std::string ShortNumber(double value) {
    if (!std::isfinite(value) || value < 0) value = 0;
    char text[32];
    if (value < 10000) {
        std::snprintf(text, sizeof text, "%.0f", std::floor(value));
    } else if (value < 1e6) {
        std::snprintf(text, sizeof text, "%.1fk", std::floor(value / 100) / 10);
    } else if (value < 1e9) {
        std::snprintf(text, sizeof text, "%.1fM", std::floor(value / 1e5) / 10);
    } else {
        std::snprintf(text, sizeof text, "%.1fG", std::min(999.9, std::floor(value / 1e8) / 10));
    }
    return text;
}

}  // namespace SessionStats
