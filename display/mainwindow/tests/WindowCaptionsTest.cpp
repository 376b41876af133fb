// The window in its two languages: the Chinese captions as the program has always shown them, the
// English ones as the source texts, each English and Chinese caption of a control a pair of the
// Chinese table, and every caption fitting its control in both.

#include "FormFixture.h"
#include "Language.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QXmlStreamReader>

#include <map>
#include <utility>
#include <vector>

namespace {

using translations::Language;

// A control's name for failure messages, a function that reads its caption or tooltip from an open
// form, and the text the Chinese window must show; the lambdas capture nothing, so they convert to
// the plain function pointer.
struct Caption
{
    const char* name;
    QString (*text)(frmColorPicker&);
    const char* chinese;
};

// Order matters: captionsOf reads in this order, and the English test matches sources,
// translations and these entries by index. The last five stay English, so the table must hold a
// finished pair mapping each to itself.
const Caption kCaptions[] = {
    { "lbGetColor", [](frmColorPicker& f) { return f.lbGetColor->text(); }, "颜色：" },
    { "Label1", [](frmColorPicker& f) { return f.Label1->text(); }, "记录：" },
    { "lbSlot(0) tip", [](frmColorPicker& f) { return f.lbSlot[0]->toolTip(); },
        "鼠标右键保存颜色记录！" },
    { "opModify(0)", [](frmColorPicker& f) { return f.opModify[0]->text(); }, "24位颜色" },
    { "opModify(1)", [](frmColorPicker& f) { return f.opModify[1]->text(); }, "16位颜色" },
    { "opModify(2)", [](frmColorPicker& f) { return f.opModify[2]->text(); }, "网页颜色" },
    { "btPick", [](frmColorPicker& f) { return f.btPick->text(); }, "开始从屏幕捕获" },
    { "btDialog", [](frmColorPicker& f) { return f.btDialog->text(); }, "使用说明" },
    { "btPalette", [](frmColorPicker& f) { return f.btPalette->text(); }, "调色板->" },
    { "btExit", [](frmColorPicker& f) { return f.btExit->text(); }, "退出" },
    { "opPal(0)", [](frmColorPicker& f) { return f.opPal[0]->text(); }, "渐变倾斜" },
    { "opPal(1)", [](frmColorPicker& f) { return f.opPal[1]->text(); }, "PC颜色" },
    { "opPal(2)", [](frmColorPicker& f) { return f.opPal[2]->text(); }, "IE常用颜色" },
    // English in both languages.
    { "lbCol(0)", [](frmColorPicker& f) { return f.lbCol[0]->text(); }, "&Long:" },
    { "Label2", [](frmColorPicker& f) { return f.Label2->text(); }, "&IE 4+" },
    { "pcSmall(1) tip", [](frmColorPicker& f) { return f.pcSmall[1]->toolTip(); }, "Invert color" },
    { "btCopy(0) tip", [](frmColorPicker& f) { return f.btCopy[0]->toolTip(); },
        "Copy to clipboard" },
    { "pcMain tip", [](frmColorPicker& f) { return f.pcMain->toolTip(); },
        "Shift + click to make a gradient" },
};

// The finished source -> translation pairs of the Chinese table, as the build compiles it.
std::map<QString, QString> chineseTable()
{
    // Opening is checked with EXPECT, so a missing file gives an empty table and the later
    // ASSERT_NE fails on the first caption.
    std::map<QString, QString> table;
    QFile file(QStringLiteral(COLVANE_CHINESE_TABLE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << COLVANE_CHINESE_TABLE;
    QXmlStreamReader xml(&file);
    QString source;
    // Each translation pairs with the last source element read before it.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The type attribute is read before readElementText, which moves past the element; a
            // translation with any type is left out.
            const bool finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            const QString translation = xml.readElementText();
            // A source that appears twice keeps its last finished translation.
            if (finished)
                table[source] = translation;
        }
    }
    // On a parse error the pairs read so far are still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return table;
}

std::unique_ptr<frmColorPicker> openForm(Language language)
{
    // The language goes in before the form is built and loaded, so the captions set then come from
    // it.
    translations::install(language);
    auto form = std::make_unique<frmColorPicker>();
    form->Form_Load();
    // Fails the test if Form_Load leaves the window unexposed; the size checks need a shown
    // window.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
}

std::vector<QString> captionsOf(frmColorPicker& form)
{
    std::vector<QString> texts;
    for (const Caption& c : kCaptions)
        texts.push_back(c.text(form));
    return texts;
}

// Where each caption has to end: its own width, or the next control for a label that sizes
// itself to its text.
void expectCaptionsFit(frmColorPicker& f)
{
    // A label ends at its x plus its hinted width; at x 8 with a hint of 40 it ends at 48, which
    // passes before a control at 50 and fails before one at 46.
    const std::pair<const QLabel*, int> fits[] = {
        { f.lbGetColor, f.lbColor->x() },
        { f.Label1, f.lbSlot[0]->x() },
    };
    for (const auto& [label, end] : fits) {
        EXPECT_LE(label->x() + label->sizeHint().width(), end) << label->text().toStdString();
    }
    // Each button must fit its hinted width and one line of its font's height.
    std::vector<QAbstractButton*> buttons { f.btPick, f.btDialog, f.btPalette, f.btExit };
    buttons.insert(buttons.end(), f.opModify.begin(), f.opModify.end());
    buttons.insert(buttons.end(), f.opPal.begin(), f.opPal.end());
    for (QAbstractButton* button : buttons) {
        EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
        EXPECT_LE(button->fontMetrics().height(), button->height()) << button->text().toStdString();
    }
}

class WindowCaptionsTest : public ::testing::Test
{
protected:
    // The suites run with the Chinese table, as the program in the C locale.
    void TearDown() override { translations::install(Language::Chinese); }
    // Collects the messages the form raises, read through their text and title.
    MessageRecorder recorder;
};

TEST_F(WindowCaptionsTest, ChineseWindowShowsItsChineseCaptions)
{
    const auto form = openForm(Language::Chinese);
    for (const Caption& c : kCaptions)
        EXPECT_EQ(c.text(*form), QString::fromUtf8(c.chinese)) << c.name;
    // The click turns the arrow of btPalette round, from "->" to "<-".
    form->btPalette_Click();
    EXPECT_EQ(form->btPalette->text(), QStringLiteral("调色板<-"));
    expectCaptionsFit(*form);
}

TEST_F(WindowCaptionsTest, EnglishCaptionsAreTheSourcesOfTheChineseOnes)
{
    const std::map<QString, QString> table = chineseTable();
    const auto english = openForm(Language::English);
    const std::vector<QString> sources = captionsOf(*english);
    expectCaptionsFit(*english);
    english->btPalette_Click();
    EXPECT_EQ(english->btPalette->text(), QStringLiteral("Palette<-"));

    // Installing Chinese here leaves the English form's texts, already read into sources, as they
    // were.
    const auto chinese = openForm(Language::Chinese);
    const std::vector<QString> translated = captionsOf(*chinese);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        SCOPED_TRACE(kCaptions[i].name);
        const auto entry = table.find(sources[i]);
        // ASSERT ends the test at the first missing source, since entry could not be dereferenced.
        ASSERT_NE(entry, table.end()) << sources[i].toStdString() << " is not in the table";
        EXPECT_EQ(entry->second, translated[i]);
        // Checks both that the table pairs the English with the shown text and that this is the
        // expected Chinese.
        EXPECT_EQ(translated[i], QString::fromUtf8(kCaptions[i].chinese));
    }
}

TEST_F(WindowCaptionsTest, UsageBoxFollowsTheLanguage)
{
    const auto form = openForm(Language::English);
    form->btDialog_Click();
    // The usage button must raise exactly one message.
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_TRUE(recorder.messages[0].text.startsWith(
        QStringLiteral("Veltranix--(Colvane)\r\n\r\nA tool no web designer")));
    EXPECT_EQ(recorder.messages[0].title, QStringLiteral("Colvane"));
}

} // namespace
