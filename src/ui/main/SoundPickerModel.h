#pragma once

#include "engine/StatsManager.h"
#include "model/Enums.h"
#include "services/AudioService.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vorela {

// The sound sheet's state and operations, and its seven tiles as a list model (sound, name,
// emoji, description, selected, playing) so that a change repaints only the tiles it touches.
// Each sheet makes a new one, which reads the selection and the volume from the user-defaults
// store. Previews play through the application's audio service; the sheet calls stopPlayback()
// when it closes (by any way), and a model that goes away stops it too.
class SoundPickerModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vorela::StatsManager* statsManager READ statsManager WRITE setStatsManager NOTIFY statsManagerChanged)
    Q_PROPERTY(vorela::AudioService* audioService READ audioService WRITE setAudioService NOTIFY audioServiceChanged)
    Q_PROPERTY(vorela::SoundOption selectedSound READ selectedSound NOTIFY selectedSoundChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    // "70%"
    Q_PROPERTY(QString volumeText READ volumeText NOTIFY volumeChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY playingChanged)

public:
    enum Role { SoundRole = Qt::UserRole + 1, NameRole, EmojiRole, DescriptionRole, SelectedRole, PlayingRole };

    static constexpr double previewMarkSeconds = 2.0;
    static constexpr double closeAfterSaveSeconds = 0.5;

    explicit SoundPickerModel(QObject* parent = nullptr);
    ~SoundPickerModel() override;

    // The store's "selectedSound" when it names a sound, else sparkle.
    static SoundOption storedSelectedSound();
    // The store's "soundVolume" when it holds a whole number, else 70.
    static double storedVolume();
    static QString emoji(SoundOption sound);
    static QString description(SoundOption sound);

    StatsManager* statsManager() const { return m_statsManager; }
    void setStatsManager(StatsManager* manager);
    AudioService* audioService() const { return m_audioService; }
    void setAudioService(AudioService* service);

    SoundOption selectedSound() const { return m_selectedSound; }
    double volume() const { return m_volume; }
    QString volumeText() const;
    bool isPlaying() const { return m_isPlaying; }
    std::optional<SoundOption> currentlyPlayingSound() const { return m_currentlyPlayingSound; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A tile's tap: selects the sound and previews it; nothing is stored.
    Q_INVOKABLE void selectSound(vorela::SoundOption sound);
    // Stops what plays, plays the sound at the sheet's volume and marks it playing for 2 s.
    Q_INVOKABLE void playPreview(vorela::SoundOption sound);
    // The slider's every step: stored at once.
    Q_INVOKABLE void setVolume(double volume);
    // "Play & Save": stores both, previews the sound and asks the sheet to close 0.5 s later.
    Q_INVOKABLE void playAndSave();
    Q_INVOKABLE void saveSoundSettings();
    // Stops the audio service's current player and forgets it.
    Q_INVOKABLE void stopPlayback();

signals:
    void statsManagerChanged();
    void audioServiceChanged();
    void selectedSoundChanged();
    void volumeChanged();
    void playingChanged();
    void closeRequested();

private:
    void setPlayingMark(std::optional<SoundOption> sound);
    void rowChanged(SoundOption sound, int role);

    QPointer<StatsManager> m_statsManager;
    QPointer<AudioService> m_audioService;
    SoundOption m_selectedSound;
    double m_volume;
    bool m_isPlaying = false;
    std::optional<SoundOption> m_currentlyPlayingSound;
};

} // namespace vorela
