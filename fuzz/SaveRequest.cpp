// The save record's cells ask the save system for a write when they change; the fuzz targets read and write the
// record alone, with no save system to ask.
void RequestSave() {}
