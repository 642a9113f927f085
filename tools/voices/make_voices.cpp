// skat-voices: makes the sound library and the wave files it names.
//
//   skat-voices --library OUT/Sounds.dll --waves OUT/Sounds --espeak PATH [--jobs N]
//
// Every line of the sound list is spoken with espeak-ng's German voice in
// six voice sets (different variants, pitches and speeds); the string id of
// a line in voice slot s is its variant id + the slot's base - 1000, and
// the library maps that id to "Sounds\<id>.wav". The noises (shuffling and
// a card put on the table) are synthesised here. The library also carries
// the raw data 'PREF' 1280, which tells the player that the extra noise
// variants exist.
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "media/library_file.h"

// Builds a sound library and its wave files in one run. main turns the line table and the computed
// bid numbers into a list of speech jobs and, in the same pass, registers each id's file name with
// the library writer. It then synthesises the noises itself, and a pool of threads works through
// the speech list, starting one espeak-ng process per line. The library file is written last, so a
// failed noise or spoken line ends the run with code 1 before that step. The environment declared
// here is handed to each child process.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Samples per second, used both for the wave header and for turning seconds into sample counts, so
// sound lengths keep their duration if it changes.
constexpr int kSampleRate = 22050;

// One spoken line. Ids must be unique and stay within 1000 to 1999: the voice slots are shifted
// against each other by whole thousands, so two ids exactly 1000 apart would end up on the same
// file.
struct Line {
  int id;
  const char* text;  // UTF-8
};

// The spoken lines by variant id.
const Line kLines[] = {
    // Remarks on the points, won games, the server.
    {1400, "Das sieht gut aus für mich."},
    {1401, "Die Punkte reichen noch nicht."},
    {1402, "Na also, gewonnen!"},
    {1403, "Das war ein Kinderspiel."},
    {1404, "Gewonnen, sehr schön."},
    {1405, "Eine Nachricht vom Server."},
    // Greetings and the end of a series.
    {1410, "Guten Tag!"},
    {1411, "Hallo zusammen!"},
    {1412, "Schön, dass wir uns sehen."},
    {1413, "Servus!"},
    {1414, "Grüß Gott!"},
    {1415, "Na, da sind wir ja wieder."},
    {1417, "Schön, dich zu sehen."},
    {1418, "Moin moin!"},
    {1419, "Ein schönes Spiel war das."},
    {1425, "Herzlich willkommen! Bitte such dir einen Raum aus."},
    // The user is asked to play.
    {1430, "Na, wird es bald?"},
    {1431, "Du bist dran."},
    {1432, "Hallo, schläfst du?"},
    {1433, "Wir warten auf dich."},
    {1434, "Spielst du heute noch?"},
    {1435, "Nun mach schon."},
    {1436, "Gewonnen!"},
    {1437, "Verworfen! Damit ist das Spiel verloren."},
    {1438, "Prima!"},
    {1500, "Guten Tag, auf ein schönes Spiel!"},
    {1502, "Diese Karte darfst du nicht spielen. Verworfen ist verloren!"},
    {1504, "Verloren, schade."},
    {1505, "Gewonnen!"},
    {1506, "Jetzt wird es knapp mit den Punkten."},
    {1507, "Schon wieder neu geben?"},
    {1508, "Der Pokal ist entschieden."},
    {1509, "Los geht es, spielt aus."},
    {1510, "Achtung, eine Nachricht vom Server."},
    {1511, "So ein Pech, wieder verloren."},
    {1512, "Bestens, wieder gewonnen!"},
    {1513, "Die Serie ist zu Ende."},
    {1514, "Das war aber billig gereizt."},
    // The auction and the announcements.
    {1516, "Ja."},
    {1517, "Passe."},
    {1518, "Karo."},
    {1519, "Herz."},
    {1520, "Pik."},
    {1521, "Kreuz."},
    {1522, "Hand."},
    {1523, "Schneider angesagt."},
    {1524, "Schwarz angesagt."},
    {1525, "Ouvert."},
    {1526, "Null."},
    {1527, "Null Hand."},
    {1528, "Null ouvert."},
    {1529, "Null ouvert Hand."},
    {1530, "Kontra!"},
    {1531, "Re!"},
    {1532, "Grand."},
    {1533, "Ramsch."},
    // The suits of the German deck: Schellen, Rot, Grün, Eichel.
    {1534, "Schellen."},
    {1535, "Rot."},
    {1536, "Grün."},
    {1537, "Eichel."},
    {1550, "Hab ich."},
    {1552, "Hallo, du bist dran!"},
    {1553, "Wir warten!"},
    {1556, "Weg."},
    {1557, "Ohne mich."},
    {1558, "Ich passe."},
    {1561, "Ja, halte ich."},
    {1562, "Nein."},
    {1563, "Dann eben Ramsch."},
    {1565, "Das war zu hoch gereizt. Ich gebe auf."},
    {1566, "Überreizt. Ich gebe auf."},
    {1574, "Zu hoch für mich."},
    {1578, "Ich bleibe."},
    {1579, "Immer noch ja."},
    {1580, "Jawohl."},
    {1581, "Mit."},
    {1582, "Aufwachen!"},
    {1584, "Also dann:"},
    {1585, "Sicher doch."},
    {1586, "Da bin ich raus."},
    {1587, "Nicht mit mir."},
    {1592, "Zwoundzwanzig."},
    {1593, "Dreiundzwanzig."},
    {1594, "Vierundzwanzig."},
    {1595, "Siebenundzwanzig."},
    {1597, "Das wird eng."},
    {1599, "Hallo?"},
    // The Doppelkopf table: the answers before the first card, the games
    // the soloist names (French suits, then German ones), the announcements
    // above Re and Kontra, the Sau and the Supersau.
    {1600, "Keine neunzig!"},
    {1601, "Keine sechzig!"},
    {1602, "Keine dreißig!"},
    {1603, "Gesund."},
    {1604, "Vorbehalt."},
    {1605, "Normalspiel."},
    {1606, "Ich spiele ein Karo-Solo."},
    {1607, "Karo-Solo."},
    {1608, "Herz-Solo."},
    {1609, "Pik-Solo."},
    {1610, "Kreuz-Solo."},
    {1611, "Schellen-Solo."},
    {1612, "Rot-Solo."},
    {1613, "Grün-Solo."},
    {1614, "Eichel-Solo."},
    {1615, "Buben-Solo."},
    {1616, "Damen-Solo."},
    {1617, "Karo-Buben-Solo."},
    {1618, "Herz-Buben-Solo."},
    {1619, "Pik-Buben-Solo."},
    {1620, "Kreuz-Buben-Solo."},
    {1621, "Schellen-Unter-Solo."},
    {1622, "Rot-Unter-Solo."},
    {1623, "Grün-Unter-Solo."},
    {1624, "Eichel-Unter-Solo."},
    {1625, "Karo-Damen-Solo."},
    {1626, "Herz-Damen-Solo."},
    {1627, "Pik-Damen-Solo."},
    {1628, "Kreuz-Damen-Solo."},
    {1629, "Schellen-Ober-Solo."},
    {1630, "Rot-Ober-Solo."},
    {1631, "Grün-Ober-Solo."},
    {1632, "Eichel-Ober-Solo."},
    {1633, "Fleischloser."},
    {1634, "Bube-König-Solo."},
    {1635, "Dame-Buben-Solo."},
    {1636, "Bube-Damen-Solo."},
    {1637, "König-Solo."},
    {1638, "Dame-Bube-König-Solo."},
    {1639, "Hochzeit!"},
    {1640, "Ja."},
    {1641, "Nein."},
    {1642, "Unter-Solo."},
    {1643, "Ober-Solo."},
    {1644, "Unter-König-Solo."},
    {1645, "Ober-Unter-Solo."},
    {1646, "Unter-Ober-Solo."},
    {1647, "Ober-Unter-König-Solo."},
    {1648, "Trumpfarmut."},
    {1650, "Sau!"},
    {1651, "Supersau!"},
    {1652, "Eine Sau!"},
    {1653, "Ein Fleischloser."},
    {1654, "Reines Karo-Solo."},
    {1655, "Reines Herz-Solo."},
    {1656, "Reines Pik-Solo."},
    {1657, "Reines Kreuz-Solo."},
    {1658, "Reines Schellen-Solo."},
    {1659, "Reines Rot-Solo."},
    {1660, "Reines Grün-Solo."},
    {1661, "Reines Eichel-Solo."},
    // The Schafkopf table: the answers to the play question, "Gut", the
    // games the seats name (French suits, then German ones; Tout forms),
    // the Rufspiel's called As, the Stock, Supra and Resupra, Leaster.
    {1700, "Weiter."},
    {1701, "Ich spiele."},
    {1702, "Ich spiele auch."},
    {1703, "Gut."},
    {1704, "Betteln."},
    {1705, "Sie!"},
    {1707, "Karo-Solo Tout."},
    {1708, "Herz-Solo Tout."},
    {1709, "Pik-Solo Tout."},
    {1710, "Kreuz-Solo Tout."},
    {1711, "Schellen-Solo Tout."},
    {1712, "Rot-Solo Tout."},
    {1713, "Grün-Solo Tout."},
    {1714, "Eichel-Solo Tout."},
    {1715, "Buben-Solo Tout."},
    {1716, "Damen-Solo Tout."},
    {1717, "Karo-Buben-Solo Tout."},
    {1718, "Herz-Buben-Solo Tout."},
    {1719, "Pik-Buben-Solo Tout."},
    {1720, "Kreuz-Buben-Solo Tout."},
    {1721, "Schellen-Wenz Tout."},
    {1722, "Rot-Wenz Tout."},
    {1723, "Grün-Wenz Tout."},
    {1724, "Eichel-Wenz Tout."},
    {1725, "Karo-Damen-Solo Tout."},
    {1726, "Herz-Damen-Solo Tout."},
    {1727, "Pik-Damen-Solo Tout."},
    {1728, "Kreuz-Damen-Solo Tout."},
    {1729, "Schellen-Geier Tout."},
    {1730, "Rot-Geier Tout."},
    {1731, "Grün-Geier Tout."},
    {1732, "Eichel-Geier Tout."},
    {1733, "Bube-König-Solo Tout."},
    {1734, "Dame-Buben-Solo Tout."},
    {1735, "Bube-Damen-Solo Tout."},
    {1736, "König-Solo Tout."},
    {1737, "Dame-Bube-König-Solo Tout."},
    {1738, "Wenz Tout."},
    {1739, "Geier Tout."},
    {1740, "Wenz-König Tout."},
    {1741, "Geier-Wenz Tout."},
    {1742, "Wenz-Geier Tout."},
    {1743, "Geier-Wenz-König Tout."},
    {1744, "Reines Karo-Solo Tout."},
    {1745, "Reines Herz-Solo Tout."},
    {1746, "Reines Pik-Solo Tout."},
    {1747, "Reines Kreuz-Solo Tout."},
    {1748, "Reines Schellen-Solo."},
    {1749, "Reines Rot-Solo."},
    {1750, "Reines Grün-Solo."},
    {1751, "Reines Eichel-Solo."},
    {1752, "Wenz."},
    {1753, "Geier."},
    {1754, "Schellen-Wenz."},
    {1755, "Rot-Wenz."},
    {1756, "Grün-Wenz."},
    {1757, "Eichel-Wenz."},
    {1758, "Schellen-Geier."},
    {1759, "Rot-Geier."},
    {1760, "Grün-Geier."},
    {1761, "Eichel-Geier."},
    {1762, "Wenz-König."},
    {1763, "Geier-Wenz."},
    {1764, "Wenz-Geier."},
    {1765, "Geier-Wenz-König."},
    {1770, "Ich rufe das Karo-As."},
    {1771, "Ich rufe das Herz-As."},
    {1772, "Ich rufe das Pik-As."},
    {1773, "Ich rufe das Kreuz-As."},
    {1778, "Ich rufe die Schellen-Sau."},
    {1779, "Ich rufe die Rot-Sau."},
    {1780, "Ich rufe die Grün-Sau."},
    {1781, "Ich rufe die Eichel-Sau."},
    {1782, "Stock."},
    {1784, "Supra!"},
    {1785, "Und Supra!"},
    {1786, "Resupra!"},
    {1789, "Leaster."},
};

// The noises: spoken by nobody, one file each under their plain id.
enum class Noise { Card, CardSoft, CardHard, Shuffle, ShuffleLong };
// Ties a noise to its id. Noises get no slot offset, so they share the number range of voice slot
// 3, whose ids equal the variant ids.
struct NoiseLine {
  int id;
  Noise noise;
};
// These ids must stay out of kLines. 1503, for example, lies in the gap between 1502 and 1504; a
// spoken line with that id would write the same wave file in slot 3 and replace the noise.
const NoiseLine kNoises[] = {
    {1503, Noise::Card}, {1420, Noise::CardSoft}, {1421, Noise::CardHard},
    {1501, Noise::Shuffle}, {1422, Noise::ShuffleLong},
};

// The six voice sets: espeak-ng voice, pitch, speed.
struct VoiceStyle {
  // espeak-ng voice name: the language, then a plus sign and the speaker variant.
  const char* voice;
  int pitch;
  // Speaking rate in words per minute, passed on with -s.
  int speed;
};
// Indexed by voice slot. The count of six must match the slot loop in main, and VoiceBase has to
// give each slot its own base.
const VoiceStyle kVoices[6] = {
    {"de+m3", 45, 160}, {"de+f2", 60, 165}, {"de+m7", 30, 150},
    {"de+f4", 55, 170}, {"de+m1", 40, 155}, {"de+f5", 70, 160},
};

int VoiceBase(int slot) { return slot <= 2 ? 11000 + 1000 * slot : 1000 * (slot - 2); }

// Every value a Skat auction can reach: suit games, Grand and Null.
std::set<int> BidValues() {
  // The four fixed values of the Null games; they are no multiples of a base value and so are
  // listed by hand. The set merges values reached in several ways, such as 36 from 9 * 4 and 12 *
  // 3, which would otherwise give two jobs for one file.
  std::set<int> values = {23, 35, 46, 59};
  // Base values of the four suits, each multiplied by the game level.
  for (int base : {9, 10, 11, 12}) {
    for (int m = 2; m <= 18; ++m) values.insert(base * m);
  }
  // Grand counts 24 per level, so this adds 48 up to 264.
  for (int m = 2; m <= 11; ++m) values.insert(24 * m);
  std::set<int> out;
  for (int v : values) {
    // 18 is the lowest bid (9 * 2) and 264 the highest (24 * 11). main adds 1000, so the bids take
    // ids 1018 to 1264 and stay below the first id of kLines, 1400.
    if (v >= 18 && v <= 264) out.insert(v);
  }
  return out;
}

// One call of espeak-ng: a text in one voice, written to one file. No two jobs may share an output
// path, since they can run at the same time.
struct Job {
  std::string text;
  // Index into kVoices, 0 to 5.
  int slot;
  fs::path out;
};

// Runs espeak-ng for one job and blocks until it has ended. Returns true only if the process
// started and exited normally with code 0; a death by signal counts as failure. Several threads
// call it at once, which works because it only reads shared data.
bool Speak(const std::string& espeak, const Job& job) {
  const VoiceStyle& v = kVoices[job.slot];
  // The text travels as a single argument with no shell in between, so spaces and exclamation
  // marks need no quoting. The "--" ends the options, so a text starting with a dash would still
  // be read as text.
  std::vector<std::string> args = {espeak, "-v", v.voice, "-p", std::to_string(v.pitch), "-s",
                                   std::to_string(v.speed), "-w", job.out.string(), "--", job.text};
  // posix_spawn wants a null-terminated array of writable char pointers. They point into the
  // strings of args, so args must be complete before this loop and must outlive the call.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so espeak has to be a real path to the program. It returns
  // an error number rather than -1, hence the test against 0.
  if (posix_spawn(&pid, espeak.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // Waits for this child by its pid; waiting for just any child could pick up one started by
  // another worker thread.
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Appends the low byte first, as RIFF files require, whatever the byte order of the machine.
void PutU16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void PutU32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// Writes the samples as a 16-bit mono wave file, built in memory and written in one go. The folder
// must already exist: if the file can't be opened, the stream stays in its failed state and the
// result is false.
bool WriteWave(const fs::path& path, const std::vector<float>& samples) {
  std::vector<uint8_t> b;
  const uint32_t dataSize = uint32_t(samples.size() * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data chunk header make 36. A card sound of 3969 samples has 7938 data bytes and so 7974 here.
  PutU32(b, 36 + dataSize);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // Length of the format chunk that follows, in its plain PCM form.
  PutU32(b, 16);
  PutU16(b, 1);  // PCM
  PutU16(b, 1);  // mono
  PutU32(b, kSampleRate);
  // Bytes per second: one channel of two bytes per sample.
  PutU32(b, kSampleRate * 2);
  // Bytes per sample frame, then bits per sample; both must agree with the 16-bit values written
  // below.
  PutU16(b, 2);
  PutU16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  PutU32(b, dataSize);
  for (float s : samples) {
    // The generators add noise and tone without limiting the sum, so peaks can pass 1. Clamping
    // first keeps the conversion in range: full scale becomes 30000, a little under the 16-bit
    // limit of 32767, and 0.5 becomes 15000.
    const float c = std::fmax(-1.0f, std::fmin(1.0f, s));
    PutU16(b, uint16_t(int16_t(std::lround(c * 30000.0f))));
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  return bool(out);
}

// A card put on the table: a short slap of noise over a low thump.
std::vector<float> CardSound(float decay, float thumpHz, unsigned seed) {
  std::minstd_rand rng(seed);
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
  // 0.18 seconds, which is 3969 samples. Multiplying before dividing keeps the integer arithmetic
  // from rounding 18 / 100 down to 0.
  const int n = kSampleRate * 18 / 100;
  std::vector<float> s(n);
  float low = 0;
  for (int i = 0; i < n; ++i) {
    const float t = float(i) / kSampleRate;
    // Moves a quarter of the way towards each new random value, a simple low-pass filter that
    // takes the hiss out of the noise.
    low += 0.25f * (noise(rng) - low);  // softened noise
    s[i] = 0.8f * low * std::exp(-t / decay) +
           0.35f * std::sin(2.0f * float(M_PI) * thumpHz * t) * std::exp(-t / (decay * 2.5f));
  }
  return s;
}

// Shuffling: a riffle of small clicks that speeds up, then the cards are
// pushed together.
std::vector<float> ShuffleSound(int clicks, unsigned seed) {
  std::minstd_rand rng(seed);
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
  std::vector<float> s(size_t(kSampleRate) * 2, 0.0f);
  double at = 0.05;
  for (int c = 0; c < clicks; ++c) {
    const int start = int(at * kSampleRate);
    // Loudness follows half a sine wave: 0.35 at the first click, 0.65 in the middle and back down
    // towards 0.35.
    const float amp = 0.35f + 0.3f * std::sin(float(M_PI) * float(c) / float(clicks));
    // A click lasts 147 samples, under 7 ms, which is shorter than the smallest gap between
    // clicks, so they never overlap.
    for (int i = 0; i < kSampleRate / 150 && start + i < int(s.size()); ++i) {
      s[size_t(start + i)] += amp * noise(rng) * std::exp(-float(i) / (kSampleRate / 900.0f));
    }
    // The gap shrinks from 32 ms after the first click to a little over 14 ms after the last,
    // which makes the riffle speed up.
    at += 0.032 - 0.018 * double(c) / clicks;
  }
  // at already points to where the next click would be; another 80 ms of silence separates the
  // riffle from the push.
  const int swishStart = int((at + 0.08) * kSampleRate);
  float low = 0;
  for (int i = 0; i < kSampleRate / 4 && swishStart + i < int(s.size()); ++i) {
    const float t = float(i) / (kSampleRate / 4);
    // A smaller step than in CardSound, so this noise is duller and sounds more like sliding than
    // slapping.
    low += 0.1f * (noise(rng) - low);
    // The half sine fades the quarter-second push in and out, so it begins and ends without a
    // click.
    s[size_t(swishStart + i)] += 1.2f * low * std::sin(float(M_PI) * t);
  }
  // Keeps a twentieth of a second of silence after the push. The min stops resize from lengthening
  // the buffer when the push lies near or beyond its end.
  s.resize(std::min(s.size(), size_t(swishStart + kSampleRate / 4 + kSampleRate / 20)));
  return s;
}

// Holds the settings of each noise. The switch has no default, so compilers that check enum
// switches can warn when a new Noise value has no case.
std::vector<float> MakeNoise(Noise noise) {
  switch (noise) {
    case Noise::Card: return CardSound(0.018f, 150.0f, 11);
    case Noise::CardSoft: return CardSound(0.012f, 120.0f, 12);
    case Noise::CardHard: return CardSound(0.028f, 190.0f, 13);
    case Noise::Shuffle: return ShuffleSound(34, 21);
    case Noise::ShuffleLong: return ShuffleSound(48, 22);
  }
  return {};
}

// Gives exit code 2 for a wrong command line, while failures during the work give 1.
int Usage() {
  std::fprintf(stderr, "usage: skat-voices --library FILE --waves FOLDER --espeak PATH [--jobs N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path library, waves;
  std::string espeak;
  // hardware_concurrency may return 0 when the count is unknown; at least one worker is needed or
  // no line would be spoken.
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  // Options come in pairs of name and value, hence the step of two. For --jobs, a value that is no
  // number reads as 0 and is raised to 1.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--library") library = argv[i + 1];
    else if (key == "--waves") waves = argv[i + 1];
    else if (key == "--espeak") espeak = argv[i + 1];
    else if (key == "--jobs") jobs = unsigned(std::max(1, std::atoi(argv[i + 1])));
    else return Usage();
  }
  if (library.empty() || waves.empty() || espeak.empty()) return Usage();
  std::error_code ec;
  // A folder that already exists is no error here, so the tool can be run again over its earlier
  // output.
  fs::create_directories(waves, ec);
  if (ec) {
    std::fprintf(stderr, "skat-voices: cannot create %s: %s\n", waves.c_str(), ec.message().c_str());
    return 1;
  }
  // Only the last part of the path goes into the library: OUT/Sounds gives "Sounds", so entries
  // are relative to wherever that folder is placed.
  const std::string folderName = waves.filename().string();

  media::LibraryWriter writer(media::kLibrarySounds);
  // Builds the stored name with a backslash, as Windows paths have it. The number and extension
  // must match the paths built for the files themselves, or the library would name waves that
  // don't exist.
  auto name = [&](int id) { return folderName + "\\" + std::to_string(id) + ".wav"; };

  std::vector<Job> speech;
  // Queues a text for all six slots and registers the names right away. This happens on the main
  // thread before any worker starts, so the writer needs no lock.
  auto addLine = [&](int variant, const std::string& text) {
    for (int slot = 0; slot < 6; ++slot) {
      const int id = variant + VoiceBase(slot) - 1000;
      speech.push_back({text, slot, waves / (std::to_string(id) + ".wav")});
      writer.AddString(id, name(id));
    }
  };
  for (const Line& line : kLines) addLine(line.id, line.text);
  // Bids are spoken from their digits: 18 becomes variant 1018 with the text "18", and espeak-ng
  // reads the number out in German.
  for (int bid : BidValues()) addLine(1000 + bid, std::to_string(bid));

  for (const NoiseLine& n : kNoises) {
    const fs::path out = waves / (std::to_string(n.id) + ".wav");
    // Noises are written before the threads exist, so this early return leaves no running thread
    // behind; destroying a joinable std::thread would end the program.
    if (!WriteWave(out, MakeNoise(n.noise))) {
      std::fprintf(stderr, "skat-voices: cannot write %s\n", out.c_str());
      return 1;
    }
    writer.AddString(n.id, name(n.id));
  }

  // Index of the next job to hand out. The speech list must not change from here until the joins,
  // because the workers read it without a lock.
  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < jobs; ++w) {
    workers.emplace_back([&] {
      // Each fetch-and-increment hands an index to exactly one worker, so faster threads simply
      // take more lines. Workers beyond the number of lines find the index past the end and stop
      // at once.
      for (size_t i = next++; i < speech.size(); i = next++) {
        if (!Speak(espeak, speech[i])) {
          std::fprintf(stderr, "skat-voices: espeak-ng failed for %s\n", speech[i].out.c_str());
          // A failed line doesn't stop the others, so one run reports every line that failed.
          ++failures;
        }
      }
    });
  }
  // All workers must be done before failures is judged; they also hold references to main's local
  // variables.
  for (std::thread& t : workers) t.join();
  if (failures > 0) return 1;

  // Its presence enables the extra card and shuffle noises.
  writer.AddData(media::FourCC("PREF"), 1280, {1, 0, 0, 0});
  std::string error;
  if (!writer.WriteFile(library, &error)) {
    std::fprintf(stderr, "skat-voices: %s\n", error.c_str());
    return 1;
  }
  std::printf("skat-voices: %zu spoken lines, %zu noises -> %s\n", speech.size(), std::size(kNoises),
              library.c_str());
  return 0;
}
