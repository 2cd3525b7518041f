<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>quib</name>
    <message>
        <source>treePage  -  &amp;Optionen ...</source>
        <translation>treePage  -  &amp;Options ...</translation>
    </message>
    <message>
        <source>+ hight (window)</source>
        <translation>+ height (window)</translation>
    </message>
    <message>
        <source>-  hight (window)</source>
        <translation>-  height (window)</translation>
    </message>
    <message>
        <source>Move &amp;Foreward</source>
        <translation>Move &amp;Forward</translation>
    </message>
    <message>
        <source>iconTree  ( Strg+I )</source>
        <translation>iconTree  ( Ctrl+I )</translation>
    </message>
    <message>
        <source>&amp;Suche in Datenbank&#x9;Ctrl+F</source>
        <translation>&amp;Search in Database&#x9;Ctrl+F</translation>
    </message>
    <message>
        <source>Suche &amp;Elemente ...&#x9;Ctrl+Q</source>
        <translation>Search &amp;Elements ...&#x9;Ctrl+Q</translation>
    </message>
    <message>
        <source>Bearbeiten Start + Ende  ( Shift+Return oder =&gt; )&#x9;F2</source>
        <translation>Edit Start + End  ( Shift+Return or =&gt; )&#x9;F2</translation>
    </message>
    <message>
        <source>Rückgängig  ( Alt+Back )</source>
        <translation>Undo  ( Alt+Back )</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Alles Kopieren</source>
        <translation>Copy All</translation>
    </message>
    <message>
        <source>Alles markieren</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Einfügen</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Zeilenumbruch</source>
        <translation>Line Wrap</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Original ( ! case-sensitiv):</source>
        <translation>Original ( ! case-sensitive):</translation>
    </message>
    <message>
        <source>Suche: Elemente</source>
        <translation>Search: Elements</translation>
    </message>
</context>
</TS>
