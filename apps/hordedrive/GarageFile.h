#pragma once
// --garage FILE: the garage's ranks to play with, a JSON object of upgrade ids and ranks ({"health": 2}).

#include <string>

class Garage;
class SaveLoadData;

// Reads `file` and sets its ranks in `record` (with no write of their own). False with `error` set to one line
// (the file, the place, the reason) when the file cannot be read, an id is not one of `garage`'s upgrades or a
// rank is not a whole number from 0 to the upgrade's ranks.
bool ApplyGarageFile(const std::string& file, const Garage& garage, SaveLoadData& record, std::string& error);
// Only that the file reads as an object of whole numbers (for the simulation, before it starts its runs).
bool CheckGarageFile(const std::string& file, std::string& error);
