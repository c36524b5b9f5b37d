/*
 * Builds the report templates in code: the full accounts report, the concise one-line-per-account
 * report and the health report. Small factories make labels, field-bound texts, sized texts, date
 * texts and bands. Each factory starts from label and changes only what differs. Each template
 * sets its page, its grouping field and the names of the title and date labels that BeforePrint
 * fills. Lengths are in microns, as ReportPageLayout divides page sizes by 1000 to get
 * millimetres.
 */
#include "ReportTemplates.h"

namespace lw {
namespace {

// Colours and font families shared by every template. A FontStyle holds family, point size, colour
// and a fourth flag, set here only on group headings.
const QColor kBlack(0, 0, 0);
const QColor kMaroon(128, 0, 0);
const QColor kNavy(0, 0, 128);

// Titles, dates and headings use Arial; captions and values use Times New Roman.
const QString kArial = QStringLiteral("Arial");
const QString kTimes = QStringLiteral("Times New Roman");

// Letter paper of about 215.9 by 279.4 mm; only the four margins differ between reports.
PageSetup letter(Length top, Length bottom, Length left, Length right)
{
    return {QStringLiteral("Letter 8 1/2 x 11 in"), 215900, 279401, top, bottom, left, right};
}

// Every factory below starts from this: a label with fixed text and alignment, boxed by left, top,
// width and height in microns.
ReportElement label(QString name, QString text, FontStyle font, TextAlign align, Length left, Length top, Length width,
                    Length height)
{
    ReportElement e;
    e.name = std::move(name);
    e.kind = ElementKind::Label;
    e.text = std::move(text);
    e.font = std::move(font);
    e.align = align;
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = height;
    return e;
}

// A label of fixed size: what does not fit is cut.
ReportElement fixedLabel(QString name, FontStyle font, Length left, Length top, Length width, Length height)
{
    // The text stays empty here, filled at print time; text wider than the box is cut.
    ReportElement e = label(std::move(name), QString(), std::move(font), TextAlign::Left, left, top, width, height);
    e.cutAtWidth = true;
    return e;
}

// Its text comes from the row field of that name at print time through ReportRow::value, which
// throws on an unknown name. Left-aligned and cut at its width.
ReportElement dataText(QString name, QString field, FontStyle font, Length left, Length top, Length width,
                       Length height)
{
    ReportElement e = label(std::move(name), QString(), std::move(font), TextAlign::Left, left, top, width, height);
    e.kind = ElementKind::DataText;
    e.field = std::move(field);
    e.cutAtWidth = true;
    return e;
}

ReportElement sizedText(QString name, QString field, FontStyle font, Length left, Length top, Length width,
                        Length height)
{
    ReportElement e = dataText(std::move(name), std::move(field), std::move(font), left, top, width, height);
    // Undoes the cut that dataText set, so the box follows its text: a long group name or
    // description is not cut short.
    e.sizedToText = true;
    e.cutAtWidth = false;
    return e;
}

ReportElement dateText(QString name, QString field, FontStyle font, Length left, Length top, Length width,
                       Length height)
{
    ReportElement e = dataText(std::move(name), std::move(field), std::move(font), left, top, width, height);
    // Still cut at its width, like any dataText.
    e.dateText = true;
    return e;
}

ReportElement inRegion(ReportElement e, const QString& region)
{
    // Elements of a region move with it when it grows; the name must match the region element's
    // name.
    e.region = region;
    return e;
}

ReportBand band(BandKind kind, Length height, std::vector<ReportElement> elements = {})
{
    // Bands start visible; BeforePrint hides the title band when there is neither a date nor a
    // title.
    return {kind, height, true, std::move(elements)};
}

} // namespace

// Each account is a block inside a growing region, with captions at the left and the two dates at
// the right. A separator line sits under each block, with one group header per group name.
ReportTemplate ppRptPasswords()
{
    const FontStyle title{kArial, 14, kBlack};
    const FontStyle date{kArial, 8, kBlack};
    const FontStyle groupName{kArial, 12, kBlack, true};
    const FontStyle description{kArial, 10, kMaroon};
    const FontStyle caption{kTimes, 9, kNavy};
    const FontStyle value{kTimes, 9, kBlack};
    // This one name links the region element, every element placed with inRegion and the
    // separator's shiftWith.
    const QString region = QStringLiteral("rgnAccount");
    const auto right = TextAlign::Right;

    ReportElement account;
    account.name = region;
    account.kind = ElementKind::Region;
    account.width = 189177;
    account.height = 27252;
    // The region stretches when the notes memo grows, pushing everything below it down.
    account.grows = true;

    // The notes are a memo that wraps instead of being cut and grows down with its text. A long
    // note makes the account block taller.
    ReportElement notes = dataText("memoNotes", "Notes", value, 16140, 20902, 128323, 4498);
    notes.kind = ElementKind::Memo;
    notes.cutAtWidth = false;
    notes.grows = true;
    notes.keepBelow = 5080;

    ReportElement separator;
    separator.name = QStringLiteral("lnSeparator");
    separator.kind = ElementKind::Line;
    separator.left = 529;
    separator.top = 27517;
    separator.width = 187061;
    separator.height = 1323;
    separator.lineWeight = 0.75;
    // The line shifts with the region, so it stays under the account however far the notes grew
    // it.
    separator.shiftWith = region;

    ReportTemplate t;
    t.name = QStringLiteral("ppRptPasswords");
    t.documentName = t.name;
    // Margins in order top, bottom, left, right: 6.35 mm, with 15.24 mm at the left.
    t.page = letter(6350, 6350, 15240, 6350);
    // Rows are grouped on their Name field, the account's group name, which the group header
    // shows.
    t.group = {QStringLiteral("Name"), true, false, false};
    t.titleLabel = QStringLiteral("lblTitle");
    t.dateLabel = QStringLiteral("txtDate");
    // The page header and footer have zero height and so take no space.
    t.bands = {
        band(BandKind::Title, 6615,
             {fixedLabel("lblTitle", title, 265, 265, 126736, 5821),
              fixedLabel("txtDate", date, 156369, 1323, 29633, 3704)}),
        band(BandKind::PageHeader, 0),
        band(BandKind::GroupHeader, 7144, {sizedText("txtName", "Name", groupName, 794, 1588, 11642, 5027)}),
        band(BandKind::Detail, 29898,
             {account,
              inRegion(sizedText("txtDescription", "Description", description, 1323, 2117, 17198, 4233), region),
              inRegion(label("lblID", "ID:", caption, right, 10583, 8202, 4233, 3969), region),
              inRegion(dataText("txtID", "ID", value, 16140, 8202, 123296, 3969), region),
              inRegion(label("lblPassword", "Password:", caption, right, 1587, 12435, 13229, 3969), region),
              inRegion(dataText("txtPassword", "Password", value, 16140, 12435, 123031, 3969), region),
              inRegion(label("lblInternet", "Internet:", caption, right, 3969, 16669, 10848, 3969), region),
              inRegion(dataText("txtURL", "URL", value, 16140, 16669, 126207, 3969), region),
              inRegion(label("lblNotes", "Notes:", caption, right, 6350, 20902, 8467, 3969), region),
              inRegion(notes, region),
              inRegion(label("lblAssigned", "Assigned:", caption, right, 141817, 7673, 12435, 3969), region),
              inRegion(dateText("txtAssignDate", "AssignDate", value, 155046, 7673, 20902, 3969), region),
              inRegion(label("lblExpires", "Expires:", caption, right, 143934, 12700, 10319, 3969), region),
              inRegion(dateText("txtExpireDate", "ExpireDate", value, 155046, 12700, 20902, 3969), region), separator}),
        band(BandKind::PageFooter, 0),
        band(BandKind::GroupFooter, 0),
    };
    return t;
}

// One line per account, cut at its column widths. The group header repeats the column captions
// under each group name.
ReportTemplate ppRptConcise()
{
    const FontStyle title{kArial, 14, kBlack};
    const FontStyle date{kArial, 8, kBlack};
    const FontStyle groupName{kArial, 12, kNavy, true};
    const FontStyle caption{kTimes, 9, kNavy};
    const FontStyle value{kTimes, 9, kBlack};
    const auto left = TextAlign::Left;

    ReportTemplate t;
    t.name = QStringLiteral("ppRptConcise");
    t.documentName = t.name;
    // 12.7 mm margins, with 15.24 mm at the left, as in the health report.
    t.page = letter(12700, 12700, 15240, 12700);
    t.group = {QStringLiteral("Name"), true, false, false};
    t.titleLabel = QStringLiteral("ppRptConciseLabel1");
    t.dateLabel = QStringLiteral("txtDate1");
    // Captions in the group header stand over the detail columns below them. The caption and value
    // for Password share a left edge of 117475.
    t.bands = {
        band(BandKind::Title, 7144,
             {fixedLabel("ppRptConciseLabel1", title, 794, 265, 126736, 5821),
              fixedLabel("txtDate1", date, 156369, 1588, 29633, 3704)}),
        band(BandKind::GroupHeader, 10054,
             {sizedText("txtName", "Name", groupName, 794, 529, 11642, 5027),
              label("lblID", "ID", caption, left, 70908, 6085, 3440, 3969),
              label("lblPassword", "Password", caption, left, 117475, 6085, 12435, 3969),
              label("lblAssigned", "Assigned", caption, left, 149754, 6085, 11642, 3969),
              label("lblExpires", "Expires", caption, left, 169069, 6085, 9525, 3969)}),
        band(BandKind::Detail, 4233,
             {dataText("txtDescription", "Description", value, 1058, 0, 68263, 3969),
              dataText("txtID", "ID", value, 70644, 0, 45773, 3969),
              dataText("txtPassword", "Password", value, 117475, 0, 31485, 3969),
              dateText("txtAssignDate", "AssignDate", value, 149754, 0, 16669, 3969),
              dateText("txtExpireDate", "ExpireDate", value, 168805, 0, 16669, 3969)}),
        band(BandKind::GroupFooter, 2381),
        band(BandKind::PageFooter, 0),
    };
    return t;
}

// Accounts are grouped under the severity of their worst reason, one detail line each. A summary
// label sits below the title and is left empty here.
ReportTemplate ppRptHealth()
{
    const FontStyle title{kArial, 14, kBlack};
    const FontStyle date{kArial, 8, kBlack};
    const FontStyle heading{kArial, 12, kNavy, true};
    const FontStyle caption{kTimes, 9, kNavy};
    const FontStyle value{kTimes, 9, kBlack};
    const auto left = TextAlign::Left;

    // Reasons wrap and grow down instead of being cut, so a long list of reasons takes several
    // lines and pushes the next account down.
    ReportElement reasons = dataText("memoReasons", "Reasons", value, 101600, 0, 86360, 3969);
    reasons.kind = ElementKind::Memo;
    reasons.cutAtWidth = false;
    reasons.grows = true;

    ReportTemplate t;
    t.name = QStringLiteral("ppRptHealth");
    t.documentName = t.name;
    t.page = letter(12700, 12700, 15240, 12700);
    // Rows are grouped on their Severity field, shown by txtSeverity in each group header.
    t.group = {QStringLiteral("Severity"), true, false, false};
    t.titleLabel = QStringLiteral("lblHealthTitle");
    t.dateLabel = QStringLiteral("txtHealthDate");
    // The title band is taller than the other reports' at 12171. It fits lblSummary at top 7144
    // under the title and date.
    t.bands = {
        band(BandKind::Title, 12171,
             {fixedLabel("lblHealthTitle", title, 794, 265, 126736, 5821),
              fixedLabel("txtHealthDate", date, 156369, 1588, 29633, 3704),
              fixedLabel("lblSummary", value, 794, 7144, 186000, 3969)}),
        band(BandKind::GroupHeader, 10054,
             {sizedText("txtSeverity", "Severity", heading, 794, 529, 11642, 5027),
              label("lblAccount", "Account", caption, left, 1058, 6085, 12435, 3969),
              label("lblGroup", "Group", caption, left, 61383, 6085, 12435, 3969),
              label("lblReasons", "Reasons", caption, left, 101600, 6085, 12435, 3969)}),
        band(BandKind::Detail, 4233,
             {dataText("txtDescription", "Description", value, 1058, 0, 59267, 3969),
              dataText("txtName", "Name", value, 61383, 0, 39158, 3969), reasons}),
        band(BandKind::GroupFooter, 2381),
        band(BandKind::PageFooter, 0),
    };
    return t;
}

} // namespace lw
