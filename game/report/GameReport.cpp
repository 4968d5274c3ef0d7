#include "report/GameReport.h"

GameReport& GameReport::Instance() {
    static GameReport report;
    return report;
}
