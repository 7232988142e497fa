#pragma once

#include "storage/BaseRepository.h"

#include "model/Records.h"

namespace vorela {

// The achievements table.
class AchievementRepository : public BaseRepository<Achievement> {
public:
    using BaseRepository::BaseRepository;

    // Inserts the achievement or replaces the row with the same id. Throws DatabaseError.
    void save(const Achievement& achievement) const;
    // Every stored achievement, by title in byte order (upper case before lower case).
    QList<Achievement> findAll() const;

    Achievement mapRow(const SqlRow& row) const override;
};

} // namespace vorela
