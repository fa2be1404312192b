// The form reader: binding fields and handlers by name, and the errors for
// what it does not know. A failed read destroys the partly built form and the
// error passes on unchanged.
#include "FormReader.h"
#include "FormsTestSupport.h"
#include "Unit1.h"

#include <hostprobe/StdCtrls.h>

#include <gtest/gtest.h>

#include <string>

using namespace hostprobe;

namespace {
// A layout object as one line: name:class{property=value(kind) ...child...}.
std::string Dump(const TLayoutObject& object) {
    // The kind's numeric value indexes this table, so the names must stand in the order of the
    // enumerators; a kind added without a name here would read past the end.
    static const char* const kKinds[] = {"number", "text", "identifier", "set"};
    // After the class comes "@" and the line on which the object begins: a layout whose first line
    // is a comment gives F:TF@2.
    std::string dump =
        object.Name + ":" + object.ClassName + "@" + std::to_string(object.Line) + "{";
    // Properties come out before children, each item followed by one space, so an object with one
    // number ends in "(number) }" and an empty one is just "{}".
    for (const TLayoutProperty& property : object.Properties)
        dump += property.Name + "=" + property.Value + "(" +
                kKinds[static_cast<int>(property.Kind)] + ") ";
    for (const TLayoutObject& child : object.Children)
        dump += Dump(child) + " ";
    return dump + "}";
}

// Compares the whole tree as one string, so a wrong order, kind, nesting or line number shows up
// as well as a wrong value. Quotes are gone from the expected text and a doubled quote is single;
// the blanks inside a set are gone too.
TEST(ReadLayout, GivesTheObjectsPropertiesAndValuesAsWritten) {
    struct Row {
        const char* Name;
        Text Layout;
        std::string Expected;
    } const rows[] = {
        {"properties of each kind",
         "object F: TF\n  Left = -8\n  Caption = 'It''s'\n  Color = clRed\n"
         "  Font.Style = [ fsBold , fsItalic ]\n  Empty = []\nend\n",
         "F:TF@1{Left=-8(number) Caption=It's(text) Color=clRed(identifier) "
         "Font.Style=[fsBold,fsItalic](set) Empty=[](set) }"},
        {"children at any depth, in order",
         "object F: TF\n  object a: TA\n    object b: TB\n    end\n  end\n"
         "  object c: TC\n    Top = 2\n  end\nend",
         "F:TF@1{a:TA@2{b:TB@3{} } c:TC@6{Top=2(number) } }"},
        {"comments anywhere outside quotes",
         "// layout\nobject F: TF // the form\n  Caption = '// kept'// gone\nend // done\n",
         "F:TF@2{Caption=// kept(text) }"},
        {"blanks of every kind", "object\tF:TF\r\n\v\fend", "F:TF@1{}"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Expected, Dump(ReadLayout(row.Layout)));
    }
}

TEST(ReadLayout, NamesTheLineOfWhatItCannotRead) {
    std::string deep;
    for (int i = 0; i < 65; ++i)
        deep += "object o: T\n";
    // Closes all 65 objects, so that the depth is the one thing wrong with this layout.
    for (int i = 0; i < 65; ++i)
        deep += "end\n";
    struct Row {
        const char* Name;
        Text Layout;
        const char* Message;
    } const rows[] = {
        {"empty", "", "Line 1: 'object' expected"},
        {"no class", "object F\nend\n", "Line 2: ':' expected"},
        {"no value", "object F: TF\n  Left = ,\nend\n", "Line 2: a value expected"},
        {"a keyword taken as the value", "object F: TF\n  Left =\nend\n", "Line 4: 'end' expected"},
        {"unterminated text", "object F: TF\n  Caption = 'open\nend\n",
         "Line 2: unterminated string"},
        {"text at the very end", "object F: TF\n  Caption = 'open", "Line 2: unterminated string"},
        {"a sign without digits", "object F: TF\n  Left = -\nend\n", "Line 2: a value expected"},
        {"a sign before a name", "object F: TF\n  Left = +x\nend\n", "Line 2: a value expected"},
        {"a set of numbers", "object F: TF\n  S = [1]\nend\n", "Line 2: ']' expected"},
        {"an open set", "object F: TF\n  S = [a", "Line 2: ']' expected"},
        {"a set without commas", "object F: TF\n  S = [a b]\nend\n", "Line 2: ']' expected"},
        {"a set starting with a comma", "object F: TF\n  S = [,a]\nend\n", "Line 2: ']' expected"},
        {"a set ending in a comma", "object F: TF\n  S = [a,]\nend\n",
         "Line 2: a set element expected"},
        {"two commas in a set", "object F: TF\n  S = [a,,b]\nend\n",
         "Line 2: a set element expected"},
        {"a stray symbol", "object F: TF\n  = 1\nend\n",
         "Line 2: a property, 'object' or 'end' expected"},
        {"text after the end", "object F: TF\nend\nend\n", "Line 3: text after the form's end"},
        {"nested too deeply", deep, "Line 65: objects nested too deeply"},
        {"not UTF-8", "object F: TF\n  Caption = '\xC3'\nend\n", "Line 2: text that is not UTF-8"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        try {
            ReadLayout(row.Layout);
            // Reached when the layout is read without an error. The failure is recorded without
            // leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const EReadError& error) {
            EXPECT_EQ(row.Message, error.Message());
        }
    }
}

// A form whose layout each test supplies.
class TReaderTestForm : public TForm {
public:
    using TForm::TForm;
    // The layouts below give this name as the form's class, and the messages about an unknown
    // field or handler quote it.
    const char* ClassName() const override { return "TReaderTestForm"; }

    // Both stay null until the reader binds an object of the same name, so a test whose layout
    // leaves one out must not use it.
    TLabel* lblA = nullptr;
    TButton* btnB = nullptr;
    int Clicks = 0;
    void Clicked(TComponent*) { ++Clicks; }

    // The names are what the layout's objects are matched against, and the member's type decides
    // which class may go there: an lblA of class TButton is refused.
    std::vector<TPublishedField> PublishedFields() const override {
        return {PublishedField("lblA", &TReaderTestForm::lblA),
                PublishedField("btnB", &TReaderTestForm::btnB)};
    }
    std::vector<TPublishedMethod> PublishedMethods() const override {
        return {PublishedMethod("Clicked", &TReaderTestForm::Clicked)};
    }
    // Supplies the layout in place of a resource, and notes the window at that moment. The handle
    // has to be kept outside the form, because a failed read destroys the form before the test can
    // ask it.
    Text FormResourceText() const override {
        LastWindow = Handle();
        return Layout;
    }

    // Static because the form is constructed inside ReadForm or CreateForm, where a test cannot
    // hand it a layout. It keeps its value between tests, so each test sets it before creating a
    // form.
    static Text Layout;
    static HWND LastWindow;
};
Text TReaderTestForm::Layout;
HWND TReaderTestForm::LastWindow = nullptr;

Text Layout(const Text& children) {
    return "object F: TReaderTestForm\n"
           "  Caption = 'Reader test'\n" +
           children + "end\n";
}

TEST(FormReader, BindsFieldsPropertiesAndHandlersByName) {
    TReaderTestForm::Layout = Layout("  object lblA: TLabel\n"
                                     "    Left = 10\n"
                                     "    Caption = 'It''s a label'\n"
                                     "  end\n"
                                     "  // the button\n"
                                     "  object btnB: TButton\n"
                                     "    Caption = 'B'\n"
                                     "    Width = 75\n"
                                     "    Height = 25\n"
                                     "    TabOrder = 3\n" // read, and decides nothing
                                     "    OnClick = Clicked\n"
                                     "  end\n");
    auto form = ReadForm<TReaderTestForm>();
    // The name of the outermost object becomes the form's own name.
    EXPECT_EQ("F", form->Name());
    EXPECT_EQ("Reader test", WindowText(form->Handle()));
    ASSERT_NE(nullptr, form->lblA);
    ASSERT_NE(nullptr, form->btnB);
    EXPECT_EQ("It's a label", WindowText(form->lblA->Handle()));
    // The message is sent, not posted, so the button has notified the form and the handler has run
    // by the time the call returns; the count can be checked without processing messages.
    SendMessageA(form->btnB->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(1, form->Clicks);
}

// A control the layout gives no size has the standard size of its kind: a
// label its text's, a push button 75 by 25 (this test runs at 96 pixels per
// inch, where the form's font needs no scaling).
TEST(FormReader, ControlsWithoutASizeHaveTheStandardSizeOfTheirKind) {
    // The button gets a position but neither Width nor Height, and the label gets neither a
    // position nor a size, so the sizes measured below are the defaults.
    TReaderTestForm::Layout = Layout("  object lblA: TLabel\n    Caption = 'Text'\n  end\n"
                                     "  object btnB: TButton\n    Left = 8\n    Top = 4\n"
                                     "    Caption = 'B'\n  end\n");
    auto form = ReadForm<TReaderTestForm>();
    ASSERT_NE(nullptr, form->btnB);
    const RECT button = RectInParent(form->btnB->Handle());
    EXPECT_EQ(8, button.left);
    EXPECT_EQ(4, button.top);
    EXPECT_EQ(75, button.right - button.left);
    EXPECT_EQ(25, button.bottom - button.top);
    // Measured with the form's own font, so the expected size follows whatever font the system
    // supplies instead of fixed numbers.
    const SIZE text = DrawnTextSize(form->FontHandle(), "Text");
    const RECT label = RectInParent(form->lblA->Handle());
    EXPECT_EQ(text.cx, label.right - label.left);
    EXPECT_EQ(text.cy, label.bottom - label.top);
}

// A layout is UTF-8; quoted text reaches the windows whole in this
// program's code page (UTF-8 too).
TEST(FormReader, QuotedTextMayHoldAnyCharacter) {
    struct Row {
        const char* Name;
        Text Quoted;
        // Held as wide text so that the comparison is of UTF-16 and does not itself depend on the
        // code page. The last row's first character takes four bytes in UTF-8 and two units here.
        std::wstring Shown;
    } const rows[] = {
        {"Latin", u8"'Größe'", L"Größe"},
        {"Greek and a doubled quote", u8"'Ωmega ''Ørsted'''", L"Ωmega 'Ørsted'"},
        {"CJK", u8"'山田太郎'", L"山田太郎"},
        {"outside the Basic Multilingual Plane", u8"'𠮷野家'", L"𠮷野家"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TReaderTestForm::Layout =
            Layout("  object lblA: TLabel\n    Caption = " + row.Quoted + "\n  end\n");
        auto form = ReadForm<TReaderTestForm>();
        ASSERT_NE(nullptr, form->lblA);
        EXPECT_EQ(row.Shown, WindowTextW(form->lblA->Handle()));
    }
}

TEST(FormReader, ReportsWhatItDoesNotKnowAndDestroysThePartlyBuiltForm) {
    struct Row {
        const char* Name;
        // Where a row could fail for two reasons, the other one is ruled out: the label with an
        // OnClick names the published handler Clicked, so what is missing is the event, and the
        // unknown field follows a label that binds properly.
        Text Children;
        const char* ErrorClass;
        const char* Message;
    } const rows[] = {
        {"unknown class", "  object lblA: TNoSuchLabel\n  end\n", "EClassNotFound",
         "Class TNoSuchLabel not found"},
        {"unknown property", "  object lblA: TLabel\n    Colour = 5\n  end\n", "EReadError",
         "Error reading lblA.Colour: Property Colour does not exist"},
        {"unknown field", "  object lblA: TLabel\n  end\n  object lblZ: TLabel\n  end\n",
         "EReadError",
         "Field F.lblZ does not exist: TReaderTestForm must publish a field lblZ of class TLabel "
         "(see PublishedFields)"},
        {"field of another class", "  object lblA: TButton\n  end\n", "EReadError",
         "Field F.lblA is not of class TButton"},
        {"unknown handler", "  object btnB: TButton\n    OnClick = btnBClick\n  end\n",
         "EReadError",
         "Error reading btnB.OnClick: Method btnBClick does not exist in TReaderTestForm"},
        {"event the class lacks", "  object lblA: TLabel\n    OnClick = Clicked\n  end\n",
         "EReadError", "Error reading lblA.OnClick: Property OnClick does not exist"},
        {"number expected", "  object lblA: TLabel\n    Left = 'ten'\n  end\n", "EConvertError",
         "'ten' is not a valid integer value"},
        {"tab order that is no number", "  object btnB: TButton\n    TabOrder = 'first'\n  end\n",
         "EConvertError", "'first' is not a valid integer value"},
        {"missing end", "  object lblA: TLabel\n", "EReadError", "Line 5: 'end' expected"},
        {"a letter outside ASCII in a name", u8"  object lblÄ: TLabel\n  end\n", "EReadError",
         "Line 3: ':' expected"},
        {"text that is not UTF-8", "  object lblA: TLabel\n    Caption = 'Caf\xE9'\n  end\n",
         "EReadError", "Line 4: text that is not UTF-8"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TReaderTestForm::Layout = Layout(row.Children);
        // Cleared for each row, so that a handle left by the row before cannot pass for this
        // form's window in the checks below.
        TReaderTestForm::LastWindow = nullptr;
        // Counted before the attempt because the application may own other components already;
        // what matters is that the failed form adds none.
        const int owned = Application->ComponentCount();
        TReaderTestForm* reference = nullptr;
        try {
            Application->CreateForm<TReaderTestForm>(reference);
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_EQ(row.ErrorClass, Text(error.ClassName()));
            // Made a Text so that the names are compared by their characters; EXPECT_EQ on two
            // character pointers compares addresses.
            EXPECT_EQ(row.Message, error.Message());
        }
        EXPECT_EQ(nullptr, reference);
        EXPECT_EQ(owned, Application->ComponentCount());
        // Shows that the form had a window and got as far as asking for its layout; without this,
        // the next check would prove nothing about destruction.
        EXPECT_NE(nullptr, TReaderTestForm::LastWindow);
        EXPECT_FALSE(IsWindow(TReaderTestForm::LastWindow)) << "the form's window is gone";
        EXPECT_EQ(nullptr, Application->MainForm());
    }
}

// A registry error raised halfway through the read gives a moment at which the half-built form can
// be looked at, and then the failure whose effect on Form1 is checked.
TEST(FormReader, Form1RefersToTheFormWhileItIsReadAndIsEmptiedWhenReadingFails) {
    StandInSystem standIn;
    // A number where the component wants text makes it raise the registry error.
    standIn.AnswerRegistration({{"RegisteredOwner", Dword(1)}});
    // Notes where Form1 points while the component queries the registry,
    // that is, while the form's resource is being read.
    TForm1* formWhileReading = nullptr;
    int childrenWhileReading = 0;
    // The new function takes a copy of the old one before replacing it, since the capture is
    // evaluated ahead of the assignment. Captured by reference, it would call itself without end.
    standIn.QueryValue = [&, answer = standIn.QueryValue](HKEY key, LPCSTR name, LPDWORD type,
                                                          LPBYTE data, LPDWORD size, int number) {
        formWhileReading = Form1;
        // Guards against a null Form1, so that a wrong order ends in the failed assertion below
        // and not in a crash inside the query.
        if (Form1)
            childrenWhileReading = Form1->ComponentCount();
        return answer(key, name, type, data, size, number);
    };
    EXPECT_THROW(Application->CreateForm<TForm1>(Form1), ERegistryException);
    ASSERT_NE(nullptr, formWhileReading);
    // The fifteen controls exist before the component gathers its values (the
    // sixteenth is the component itself, entered in its owner's list first).
    EXPECT_EQ(16, childrenWhileReading);
    // Form1 was not null during the read, as asserted above, so null here means that the failure
    // emptied it.
    EXPECT_EQ(nullptr, Form1);
}

TEST(FormReader, RegistryErrorOfTheComponentPassesOnUnchanged) {
    struct Row {
        const char* Name;
        // The second row gives a proper owner, so that the component gets past it and fails at the
        // organization.
        std::map<Text, RegistryData> Values;
        const char* Message;
    } const rows[] = {
        {"owner as a number",
         {{"RegisteredOwner", Dword(1)}},
         "Invalid data type for 'RegisteredOwner'"},
        {"organization as a list",
         {{"RegisteredOwner", Sz("Ann")}, {"RegisteredOrganization", MultiSz({"a", "b"})}},
         "Invalid data type for 'RegisteredOrganization'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Made anew for each row, so that no answers carry over from the row before.
        StandInSystem standIn;
        standIn.AnswerRegistration(row.Values);
        const int owned = Application->ComponentCount();
        try {
            Application->CreateForm<TForm1>(Form1);
            ADD_FAILURE() << "no error";
        } catch (const ERegistryException& error) {
            EXPECT_EQ(row.Message, error.Message());
            EXPECT_NE(nullptr, error.ExceptAddr()) << "raised where the accessor raised it";
        }
        EXPECT_EQ(nullptr, Form1);
        EXPECT_EQ(owned, Application->ComponentCount());
        // Looks for a top-level window of the form's class under any title, so a TForm1 window
        // left open by an earlier test would fail this too.
        EXPECT_EQ(nullptr, FindWindowA("TForm1", nullptr));
        EXPECT_EQ(nullptr, Application->MainForm());
    }
}
} // namespace
