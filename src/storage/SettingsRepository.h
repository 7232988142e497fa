#pragma once

#include "storage/BaseRepository.h"

#include "model/Records.h"

namespace vorela {

// The settings table. The program keeps its preferences in the user-defaults store, so this
// repository offers no operation; it only knows how a row would read.
class SettingsRepository : public BaseRepository<AppSettings> {
public:
    using BaseRepository::BaseRepository;

    // A row's value column holds the record's JSON form.
    AppSettings mapRow(const SqlRow& row) const override;
};

} // namespace vorela
